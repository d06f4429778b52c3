# SPDX-License-Identifier: MIT
# Sourced by the Windows package tests: running a packaged program under Wine with no DLL but the
# package's own. Needs $wine_run (build/windows/wine-run) and $work (the test's own folder).

export BLATTWART_WINE_KIT_DLLS=0 # only what the package brings
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }
run() { # <program> [arguments...]: its output in $work/out.txt, its exit status in $status
    status=0
    "$wine_run" "$@" >"$work/raw.txt" 2>&1 || status=$?
    tr -d '\r' <"$work/raw.txt" >"$work/out.txt" # Windows ends its lines with CR LF
    sed 's/^/    /' "$work/out.txt"
}

# starts_window <folder>: starts <folder>/blattwart.exe on the offscreen platform. Wine tells which
# DLLs the program loads: once the offscreen platform has come from that folder, the window is
# being made; it has to be running still a moment later (a program that cannot start ends at
# once). Killed then: it saves nothing. Fails (status 1) with a message otherwise.
starts_window() {
    local folder=$1 package pid started=no running=no
    QT_QPA_PLATFORM=offscreen WINEDEBUG=-all,+loaddll "$wine_run" "$folder/blattwart.exe" \
        >"$work/window.txt" 2>"$work/window.err" &
    pid=$!
    case $folder in
        /*) package=$(winpath "$folder") ;;
        *) package=$folder ;; # a Windows path already
    esac
    package=$(printf '%s' "$package" | sed 's/\\/\\\\/g') # as Wine writes it: every \ doubled
    for _ in $(seq 300); do
        kill -0 $pid 2>/dev/null || break
        if grep -qiF "Loaded L\"$package\\\\platforms\\\\qoffscreen.dll\"" "$work/window.err"; then
            started=yes
            break
        fi
        sleep 0.1
    done
    [ $started = yes ] && sleep 2
    kill -0 $pid 2>/dev/null && running=yes
    kill $pid 2>/dev/null || true
    wait $pid 2>/dev/null || true
    grep -iF "$package" "$work/window.err" | sed -n 's/.*Loaded L"\([^"]*\)".*/    loaded \1/p' | sed 's/\\\\/\\/g'
    [ $started = yes ] || { echo "FAILED: blattwart.exe did not load the offscreen platform from $1"; return 1; }
    [ $running = yes ] || { echo "FAILED: blattwart.exe ended by itself"; return 1; }
}
