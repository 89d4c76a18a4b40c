#!/bin/sh
# The Debian package: built from the build tree, checked by lintian and the
# desktop-entry and metainfo validators, and unpacked into ROOT, where the
# end-to-end test then starts the unpacked program.
# usage: deb_test.sh BUILD_DIR MAINICON WORK_DIR
set -eu
build=$1 mainicon=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
root=$work/root
deb=$work/dravolin_1.0.0.0_amd64.deb

failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

if ! cpack --config "$build/CPackConfig.cmake" -B "$work" > "$work/cpack.log" 2>&1 || [ ! -f "$deb" ]; then
    cat "$work/cpack.log"
    echo "FAIL: cpack made no $deb"
    exit 1
fi
echo "package: $(stat -c %s "$deb") bytes"

lintian --fail-on error,warning --display-info "$deb" || fail "lintian"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for package in fonts-wine libqt6widgets6 libstdc++6; do
    echo "$depends" | grep -qw "$package" || fail "Depends lacks $package"
done

dpkg-deb -x "$deb" "$root"
id=org.dravolin.Dravolin
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"

# Every icon has its folder's size and none of the blended colours of a
# smooth scaling: only MAINICON's black, red, white and transparent.
for size in 16 22 24 32 48 64 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x$size/apps/$id.png
    [ -f "$icon" ] || { fail "no $size pixel icon"; continue; }
    [ "$(identify -format %wx%h "$icon")" = "${size}x$size" ] || fail "$icon is not $size by $size"
    colours=$(convert "$icon" -format %c histogram:info:- | sed 's/.*\(#[0-9A-F]\{8\}\).*/\1/' | sort | tr '\n' ' ')
    for colour in $colours; do
        case $colour in
        '#000000FF' | '#FF0000FF' | '#FFFFFFFF' | '#'??????00) ;;
        *) fail "the $size pixel icon has a blended colour $colour" ;;
        esac
    done
done
[ "$(compare -metric AE "$mainicon" "$root/usr/share/icons/hicolor/32x32/apps/$id.png" null: 2>&1)" = 0 ] ||
    fail "the 32 pixel icon is not MAINICON's image"

[ -x "$root/usr/bin/Dravolin" ] || fail "no /usr/bin/Dravolin"
[ $failed -eq 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $failed
