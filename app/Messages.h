#pragma once
// Every text the tool shows the user in a message box or on its status line, in one place: the
// form's events use them, and the user's guide must quote each of them.

namespace msg {

// Refusals that end the tool, and the end of a run that could not deliver its drawing.
inline constexpr char16_t kMissingSettings[] =
    u"zt12_垂直寸法線／zt39_垂直寸法線Ａが一度も実行されていません。先にそちらを実行して下さい。";
inline constexpr char16_t kInside[] = u"直前作図した垂直寸法線の内側を指定する事は出来ません。";
inline constexpr char16_t kZeroLength[] = u"寸法が「0」になりますので作図出来ません";
inline constexpr char16_t kAnswerNotWritten[] =
    u"作図データ（JWC_TEMP.TXT）を書き込む事が出来ませんでした。何も作図されていません。";

// The settings file zt12.dat: it could not be read at the start, or written at the end.
inline constexpr char16_t kSettingsUnreadable[] =
    u"設定ファイル（zt12.dat）を読み込む事が出来ませんでした。他のプログラムが zt12.dat を"
    u"使用していないか確認して、もう一度実行して下さい。";
inline constexpr char16_t kSettingsNotWritten[] =
    u"寸法は作図しましたが、設定ファイル（zt12.dat）を書き込む事が出来ませんでした。次回は今回の"
    u"寸法ではなく、その前の寸法から続けて作図されます。zt12.dat を使用しているプログラムを"
    u"終了し、zt12.dat が読み取り専用になっていればその属性を解除して下さい。";

// zt12.dat holds the layer group of the previous dimension but not the rest of its record.
inline constexpr char16_t kChainRecordIncomplete[] =
    u"設定ファイル（zt12.dat）の直前の寸法の記録が不完全です。先に zt12_垂直寸法線／"
    u"zt39_垂直寸法線Ａで垂直寸法を一度作図して下さい。";

// Not started by the host with two points indicated for this run (started from the file's icon,
// with no JWC_TEMP.TXT, with an answer left by an earlier run, or with a host file that an earlier
// run already took): nothing is drawn, the chain stays, only the dialog's settings are stored.
inline constexpr char16_t kNotStartedByHost[] =
    u"Jw_cad の外部変形で２点を指示して起動されていない（JWC_TEMP.TXT に今回の指示点がない）ため、"
    u"何も作図していません。直前の寸法の記録もそのままです。ダイアログの設定は保存しました。";
inline constexpr char16_t kNotStartedByHostNotStored[] =
    u"Jw_cad の外部変形で２点を指示して起動されていない（JWC_TEMP.TXT に今回の指示点がない）ため、"
    u"何も作図していません。直前の寸法の記録もそのままです。設定ファイル（zt12.dat）を書き込む"
    u"事は出来ませんでした。zt12.dat を使用しているプログラムを終了し、zt12.dat が読み取り専用に"
    u"なっていればその属性を解除して下さい。";

// The preview panel, when the tool was not started by the host: OK will draw nothing.
inline constexpr char16_t kPreviewNotStarted[] =
    u"Jw_cad の外部変形で２点を指示して起動されていないため、ＯＫを押しても何も作図されません。";

// The OK checks, in the order they are made.
inline constexpr char16_t kStartMark[] = u"始点側の端点・矢印を指定して下さい";
inline constexpr char16_t kEndMark[] = u"終点側の端点・矢印を指定して下さい";
inline constexpr char16_t kMarkerScale[] = u"端点（点マーカ）の倍率を指定して下さい";
inline constexpr char16_t kArrowLength[] = u"矢印の長さを入力して下さい";
inline constexpr char16_t kArrowAngle[] = u"矢印の角度を入力して下さい";
inline constexpr char16_t kTextType[] = u"寸法値の文字種類を指定して下さい";
inline constexpr char16_t kPrecision[] = u"寸法値の精度を指定して下さい";
inline constexpr char16_t kRounding[] = u"寸法値の丸め方法を指定して下さい";
inline constexpr char16_t kTrailingZeros[] =
    u"寸法値の小数点以下０表示を無しか有りか指定して下さい";
inline constexpr char16_t kUnit[] = u"寸法値の単位をmmかｍか指定して下さい";
inline constexpr char16_t kOriginGap[] = u"計測点と寸法補助線の距離　を入力して下さい";
inline constexpr char16_t kExtensionOvershoot[] = u"寸法補助線のはみ出し距離　を入力して下さい";
inline constexpr char16_t kReversedOvershoot[] = u"逆矢印の寸法はみだし距離　を入力して下さい";

// The status line at show: the previous dimension was drawn in another drawing than the one the
// host names now (NAME: its file name without the folder).
inline constexpr char16_t kOtherDrawingBefore[] = u"直前の寸法は別の図面（";
inline constexpr char16_t kOtherDrawingAfter[] = u"）で作図されています";

// The status line after 記録を戻す: the record stepped back by N (full-width digits) entries.
inline constexpr char16_t kSteppedBackBefore[] = u"直前の寸法の記録を";
inline constexpr char16_t kSteppedBackAfter[] = u"つ戻しました";

// The status line while the construction runs.
inline constexpr char16_t kWorking[] = u"処理中です";
inline constexpr char16_t kWritingFile[] = u"ファイル生成中です";

inline constexpr const char16_t *kAll[] = {
    kMissingSettings,
    kInside,
    kZeroLength,
    kAnswerNotWritten,
    kSettingsUnreadable,
    kSettingsNotWritten,
    kChainRecordIncomplete,
    kNotStartedByHost,
    kNotStartedByHostNotStored,
    kPreviewNotStarted,
    kStartMark,
    kEndMark,
    kMarkerScale,
    kArrowLength,
    kArrowAngle,
    kTextType,
    kPrecision,
    kRounding,
    kTrailingZeros,
    kUnit,
    kOriginGap,
    kExtensionOvershoot,
    kReversedOvershoot,
    kWorking,
    kWritingFile,
};

// The texts above that hold a name or a number, as the halves around it.
inline constexpr const char16_t *kAroundNames[] = {
    kOtherDrawingBefore,
    kOtherDrawingAfter,
    kSteppedBackBefore,
    kSteppedBackAfter,
};

} // namespace msg
