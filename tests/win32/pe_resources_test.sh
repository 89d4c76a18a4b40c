#!/bin/sh
# The resource checker against modules linked with windres' output: the
# program's own Dravolin.rc passes; copies with one fault each fail on exactly
# that fault.
# usage: pe_resources_test.sh SHELL_DIR FORM_STREAM WORK_DIR
set -eu
here=$(dirname "$(realpath "$0")")
shell_dir=$(realpath "$1") stream=$(realpath "$2") work=$3
mkdir -p "$work"
cd "$work"
printf '%s\n' '#include <windows.h>' 'int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return 0; }' >stub.c
x86_64-w64-mingw32-gcc -O2 -c stub.c -o stub.o
cp "$stream" Unit1.bin

# module NAME: links NAME.rc (beside the icon and the stream) into NAME.exe.
module() {
    x86_64-w64-mingw32-windres -c 65001 --preprocessor=cpp --preprocessor-arg=-P -I "$shell_dir" -I . \
        "$1.rc" -O coff -o "$1.res.o"
    x86_64-w64-mingw32-gcc -mwindows -static -o "$1.exe" stub.o "$1.res.o"
}

failed=0
# case NAME EXPECTED_FAILURE SED_SCRIPT [MANIFEST_SED_SCRIPT]: the checker
# fails on that line, or passes when EXPECTED_FAILURE is empty. The second
# script, when given, makes the case's own copy of the manifest.
case_() {
    sed "$3" "$shell_dir/Dravolin.rc" >"$1.rc"
    if [ $# -ge 4 ]; then
        sed "$4" "$shell_dir/Dravolin.manifest" >"$1.manifest"
        sed -i "s/\"Dravolin.manifest\"/\"$1.manifest\"/" "$1.rc"
    fi
    module "$1"
    status=0
    "$here/check-pe-resources" "$1.exe" Unit1.bin "$shell_dir/MAINICON.ico" >"$1.out" 2>&1 || status=$?
    if [ -z "$2" ]; then
        [ $status -eq 0 ] || { echo "FAIL: $1: the checker rejected it:"; cat "$1.out"; failed=1; }
    elif [ $status -eq 0 ] || ! grep -q "^FAIL: $2" "$1.out"; then
        echo "FAIL: $1: no failure [$2]:"; cat "$1.out"; failed=1
    fi
}
case_ shipped "" ''
case_ other_language "language of resource" 's/^LANGUAGE 0x0A, 0x03/LANGUAGE 0x09, 0x01/'
case_ without_manifest "manifest resources" '/^1 24 /d'
case_ manifest_not_xml "manifest: well-formed XML" 's/"Dravolin.manifest"/"Unit1.bin"/'
case_ per_monitor_v1 "manifest: dpiAwareness" '' 's/>PerMonitorV2</>PerMonitor</'
case_ dpi_awareness_2005 "manifest: dpiAwareness" '' 's|2016/WindowsSettings|2005/WindowsSettings|'
case_ no_system_fallback "manifest: dpiAware" '' '/<dpiAware /d'
case_ as_administrator "manifest: requestedExecutionLevel" '' 's/"asInvoker"/"requireAdministrator"/'
case_ no_windows_8_1 "manifest: supportedOS" '' '/{1f676c76-80e1-4239-95bb-83d0f6d0da78}/d'
case_ themed "manifest: no common controls 6" '' '/<\/trustInfo>/a <dependency><dependentAssembly><assemblyIdentity type="win32" name="Microsoft.Windows.Common-Controls" version="6.0.0.0" processorArchitecture="*" publicKeyToken="6595b64144ccf1df" language="*"/></dependentAssembly></dependency>'
case_ flags_set "version: flags" 's/^FILEFLAGS 0x0/FILEFLAGS 0x1/'
case_ strings_reordered "version: strings in order" '/"InternalName"/{h;d};/"OriginalFilename"/G'
case_ other_code_page "version: translation" 's/0x0C0A, 1252/0x0C0A, 1200/'
case_ other_form "TFORM1 equals the form stream" 's/"Unit1.bin"/"stub.c"/'
# The C++ runtime as DLLs instead of linked in.
printf '%s\n' '#include <windows.h>' '#include <string>' \
    'int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR line, int) { return static_cast<int>(std::string(line).size()); }' \
    >dynamic.cpp
x86_64-w64-mingw32-g++ -O2 -mwindows -o dynamic.exe dynamic.cpp shipped.res.o
if "$here/check-pe-resources" dynamic.exe Unit1.bin "$shell_dir/MAINICON.ico" >dynamic.out 2>&1 ||
    ! grep -q "^FAIL: imports beyond the system DLLs: \['libstdc++-6.dll'" dynamic.out; then
    echo "FAIL: dynamic: no failure for the runtime DLLs:"; cat dynamic.out; failed=1
fi
[ $failed -eq 0 ] && echo "pe resources: every case as expected"
exit $failed
