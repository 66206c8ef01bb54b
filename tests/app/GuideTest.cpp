// The user's guide (package/readme-ja.txt) must quote every text the tool can show and name every
// setting of the dialog, so that what the guide says stays what the program does.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "app/Messages.h"
#include "app/Unit1.h"
#include "os/TextFile.h"
#include "ui/headless/HeadlessBackend.h"

namespace {

std::string Guide() {
    std::ifstream in(ZT47_GUIDE, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GuideTest, QuotesEveryMessageAndStatusText) {
    const std::string guide = Guide();
    ASSERT_FALSE(guide.empty());
    for (const char16_t *text : msg::kAll) {
        const std::string quoted = os::Utf16ToUtf8(text);
        EXPECT_NE(guide.find(quoted), std::string::npos) << quoted;
    }
    for (const char16_t *half : msg::kAroundNames) {
        const std::string quoted = os::Utf16ToUtf8(half);
        EXPECT_NE(guide.find(quoted), std::string::npos) << quoted;
    }
}

// Every label that names a setting, every check box and every radio group with its choices; not
// the units beside the fields, the note on the marker scale, or the status line.
TEST(GuideTest, NamesEverySettingOfTheDialog) {
    const std::string guide = Guide();
    ui::HeadlessBackend backend;
    const TForm1 form(backend, [] { return std::u16string(); });
    for (const ui::TControl *control : form.Controls) {
        std::vector<std::u16string> names;
        if (const auto *label = dynamic_cast<const ui::TLabel *>(control)) {
            const bool named = label->Caption != u"図寸mm" && label->Caption != u"°" &&
                               label != &form.Label20 && label != &form.LabelM;
            if (named) {
                names.push_back(label->Caption);
            }
        } else if (const auto *box = dynamic_cast<const ui::TCheckBox *>(control)) {
            names.push_back(box->Caption);
        } else if (const auto *group = dynamic_cast<const ui::TRadioGroup *>(control)) {
            names.push_back(group->Caption);
            names.insert(names.end(), group->Items.begin(), group->Items.end());
        }
        for (const std::u16string &name : names) {
            EXPECT_NE(guide.find(os::Utf16ToUtf8(name)), std::string::npos)
                << os::Utf16ToUtf8(control->Name) << ": " << os::Utf16ToUtf8(name);
        }
    }
}

} // namespace
