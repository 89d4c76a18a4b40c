#!/bin/sh
# The module resources of a Windows build, compiled by windres and read
# back: the icon group, the window's definition and the version information.
# usage: windows_resources_test.sh SHELL_DIR FORM_STREAM_DIR WORK_DIR
set -eu
shell_dir=$1 form_dir=$2 work=$3
mkdir -p "$work"
windres=x86_64-w64-mingw32-windres
$windres --preprocessor=cpp --preprocessor-arg=-P -I "$shell_dir" -I "$form_dir" \
    "$shell_dir/Dravolin.rc" -O res -o "$work/Dravolin.res"
$windres -i "$work/Dravolin.res" -O rc -o "$work/readback.rc"

failed=0
expect() {  # expect WHAT LINE: the read-back script holds this line
    if ! grep -qxF -- "$2" "$work/readback.rc"; then
        echo "FAIL: $1: no line [$2]"
        failed=1
    fi
}
expect "Spanish (Spain)" 'LANGUAGE 10, 3'
expect "form definition" '"TFORM1" RCDATA MOVEABLE PURE DISCARDABLE'
expect "icon group" '"MAINICON" 14 /* RT_GROUP_ICON */ MOVEABLE DISCARDABLE'
# 32 by 32, 16 colours, 1 plane, 4 bits a pixel, image id 1
expect "icon image" '    "\040\040\020\000", 1, 4, 0x2e8L, 1	/* Element no 1.  */'

sed -n '/^1 VERSIONINFO/,/^END/p' "$work/readback.rc" > "$work/version.rc"
cat > "$work/expected.rc" <<'RC'
1 VERSIONINFO
 FILEVERSION 1, 0, 0, 0
 PRODUCTVERSION 1, 0, 0, 0
 FILEFLAGSMASK 0x3f
 FILEOS 0x4
 FILETYPE 0x1
BEGIN
  BLOCK "StringFileInfo"
  BEGIN
    BLOCK "0C0A04E4"
    BEGIN
      VALUE "FileDescription", "Conversor 7 segmentos."
      VALUE "FileVersion", "1.0.0.0"
      VALUE "InternalName", ""
      VALUE "OriginalFilename", ""
      VALUE "ProductName", "Dravolin"
      VALUE "ProductVersion", "1.0.0.0"
      VALUE "Comments", ""
    END
  END
  BLOCK "VarFileInfo"
  BEGIN
    VALUE "Translation", 0xc0a, 1252
  END
END
RC
if ! diff -u "$work/expected.rc" "$work/version.rc"; then
    echo "FAIL: version information"
    failed=1
fi
[ $failed -eq 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $failed
