# Shared by the scripts that run a program under a virtual X server; they
# source it. vntrl_in_virtual_x runs the calling script again inside the
# server (its framebuffer file, the screenshot, is $VNTRL_X_FB there) and
# ends with its status; inside, it returns at once. fail and running look
# after the program under test, whose process id is $pid; messages begin
# with $vntrl_x_name.
vntrl_in_virtual_x() {
    [ "${VNTRL_IN_X:-}" = 1 ] && return 0
    for tool in xvfb-run xdotool xwininfo; do
        if ! command -v "$tool" >/dev/null; then
            echo "$tool is missing (Debian packages xvfb, xdotool, x11-utils)" >&2
            exit 1
        fi
    done
    # The server keeps its framebuffer in a file there: the screenshot.
    # -noreset: by default the server starts afresh each time its last client
    # leaves, and the scripts' looks at the windows (xwininfo) are such
    # clients; a program connecting at that moment lost its display and ran
    # on without a window.
    fbdir=$(mktemp -d)
    trap 'rm -rf "$fbdir"' EXIT
    VNTRL_IN_X=1 VNTRL_X_FB="$fbdir/Xvfb_screen0" \
        xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp -noreset -fbdir $fbdir" "$@"
    exit $?
}

fail() {
    echo "$vntrl_x_name: $*" >&2
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    exit 1
}

running() { kill -0 "$pid" 2>/dev/null; }
