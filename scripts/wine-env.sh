# Throw-away Wine session for running the Windows executables: a fresh prefix, a private Xvfb
# display and the registry settings that keep Wine quick and non-interactive without a window
# manager. Meant to be sourced, not run:
#
#     source scripts/wine-env.sh          # sets WINEPREFIX, WINEDEBUG, DISPLAY; ends all at exit
#     LC_ALL=ja_JP.UTF-8 wine build/mingw/app/zt47.exe   # ANSI code page 932 inside Wine
#
# The virtual screen is 1024 x 768 pixels, or ZT47_SCREEN (WIDTHxHEIGHT) when that is set.
#
# LC_ALL=ja_JP.UTF-8 alone gives code page 932 inside Wine, but without that glibc locale Wine
# cannot turn non-ASCII file names into Unix ones; so the locale is compiled into the session's
# own folder and LOCPATH points there (nothing on the machine changes).
#
# It installs an EXIT trap (replacing any earlier one) that stops this session's wineserver and
# Xvfb by their own ids and removes the prefix; call zt47_wine_cleanup yourself to end it early.
# Fails (returns non-zero) when Xvfb or wineboot cannot be started.

zt47_wine_cleanup() {
    if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
        wineserver -k >/dev/null 2>&1 || true
        wineserver -w >/dev/null 2>&1 || true
    fi
    if [ -n "${ZT47_XVFB_PID:-}" ]; then
        kill "$ZT47_XVFB_PID" 2>/dev/null || true
        wait "$ZT47_XVFB_PID" 2>/dev/null || true
        ZT47_XVFB_PID=""
    fi
    if [ -n "${ZT47_WINE_TMP:-}" ]; then
        rm -rf "$ZT47_WINE_TMP"
        ZT47_WINE_TMP=""
    fi
}

zt47_start_xvfb() {
    # Xvfb picks a free display itself and writes its number to the file once it accepts clients,
    # so parallel sessions on one machine never race for a display number.
    local numberFile="$ZT47_WINE_TMP/display" waited=0
    Xvfb -displayfd 3 -screen 0 "${ZT47_SCREEN:-1024x768}x24" -nolisten tcp 3>"$numberFile" \
        >/dev/null 2>&1 &
    ZT47_XVFB_PID=$!
    while ! grep -q '[0-9]' "$numberFile" 2>/dev/null; do
        if ! kill -0 "$ZT47_XVFB_PID" 2>/dev/null || [ "$waited" -ge 300 ]; then
            echo "wine-env: Xvfb did not start" >&2
            return 1
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
    export DISPLAY=":$(tr -dc '0-9' <"$numberFile")"
}

zt47_japanese_locale() {
    local dir="$ZT47_WINE_TMP/locale"
    mkdir -p "$dir"
    if localedef -i ja_JP -f UTF-8 "$dir/ja_JP.UTF-8" >/dev/null 2>&1; then
        export LOCPATH="$dir"
    else
        echo "wine-env: no ja_JP.UTF-8 locale; non-ASCII file names will fail under Wine" >&2
    fi
}

# Makes the prefix. Now and then a first wineboot on a loaded machine ends with an error before the
# prefix is whole; the half-made prefix is then removed and made once more.
zt47_wineboot() {
    local log="$ZT47_WINE_TMP/wineboot.log" attempt
    for attempt in 1 2; do
        if LC_ALL=ja_JP.UTF-8 wine wineboot --init >"$log" 2>&1; then
            return 0
        fi
        wineserver -k >/dev/null 2>&1 || true
        wineserver -w >/dev/null 2>&1 || true
        rm -rf "$WINEPREFIX"
    done
    echo "wine-env: wineboot failed; its last lines:" >&2
    tail -n 5 "$log" >&2
    return 1
}

zt47_wine_setup() {
    ZT47_WINE_TMP=$(mktemp -d)
    trap zt47_wine_cleanup EXIT
    export WINEPREFIX="$ZT47_WINE_TMP/prefix" WINEDEBUG=-all
    # No Mono or Gecko: their install prompts would wait for a click that never comes.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    zt47_japanese_locale
    zt47_start_xvfb || return 1
    zt47_wineboot || return 1
    # Without a window manager Wine waits about 2 s whenever a managed top-level window hides.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
    # A crash ends the process instead of waiting behind a dialog.
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
        >/dev/null 2>&1
    wineserver -w
}

zt47_wine_setup
