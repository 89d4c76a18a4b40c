#!/bin/sh
# The same bytes from the same source: the packages made twice, a while
# apart, are identical; Dravolin.exe built again in another folder is
# identical to the one the build made; and no program holds the path of the
# folders it was built in.
# usage: reproducible_test.sh SOURCE_DIR BUILD_DIR PROGRAM WINDOWS_BUILD_DIR WORK_DIR EPOCH [WHY]
# EPOCH is the SOURCE_DATE_EPOCH the build was configured with. WHY, when
# given, is why PROGRAM (the Linux one) holds its source's paths by design:
# it is not checked for them, and the test says so.
set -eu
source=$(realpath "$1") build=$(realpath "$2") program=$3 windows=$(realpath "$4") work=$5 epoch=$6 why=${7:-}
rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")

failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}
same() {
    if cmp -s "$1" "$2"; then echo "same bytes: $(basename "$1")"; else fail "$(basename "$1") differs: $(cmp "$1" "$2" | head -n 1)"; fi
}
package() {  # CONFIG OUTPUT_DIR [GENERATOR]
    cpack --config "$1" -B "$2" ${3:+-G "$3"} >"$2.log" 2>&1 || { cat "$2.log"; fail "cpack into $2"; }
}

# Folder names in a program would differ from one build folder to the next.
set -- "$program" "$windows/shell/Dravolin.exe"
if [ -n "$why" ]; then
    echo "not checked for paths: $program, $why"
    shift
fi
for binary in "$@"; do
    for folder in "$source" "$build" "$windows"; do
        if grep -qF "$folder" "$binary"; then fail "$binary holds the path $folder"; fi
    done
done

package "$build/CPackConfig.cmake" "$work/deb1"
package "$windows/CPackConfig.cmake" "$work/win1"
sleep 2  # every time stamp taken from the clock would now differ
package "$build/CPackConfig.cmake" "$work/deb2"
package "$windows/CPackConfig.cmake" "$work/win2"
for file in dravolin_1.0.0.0_amd64.deb; do same "$work/deb1/$file" "$work/deb2/$file"; done
for file in Dravolin-1.0.0.0-win64-setup.exe Dravolin-1.0.0.0-win64.zip; do same "$work/win1/$file" "$work/win2/$file"; done

# The Windows program once more, from scratch, in a folder of another name.
again="$work/another-folder"
if cmake -S "$source" -B "$again" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-w64-x86_64.cmake" -DSOURCE_DATE_EPOCH="$epoch" \
    >"$work/again.log" 2>&1 &&
    cmake --build "$again" --target Dravolin >>"$work/again.log" 2>&1; then
    same "$windows/shell/Dravolin.exe" "$again/shell/Dravolin.exe"
else
    cat "$work/again.log"
    fail "building Dravolin.exe again in $again"
fi

[ $failed -eq 0 ] && echo "1 passed, 0 failed" || echo "0 passed, 1 failed"
exit $failed
