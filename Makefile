# make run: builds and starts Dravolin.  make test: builds and runs every test.
# make package: builds the Debian package in dist/.
# Each installs the Debian packages it lacks first.

BUILD := build
WIN_BUILD := build-win
RUN_PACKAGES := g++ make cmake ninja-build qt6-base-dev libx11-dev fonts-wine fonts-liberation
# dpkg-shlibdeps and file, which CPack runs to find the libraries' packages
PACKAGE_PACKAGES := $(RUN_PACKAGES) dpkg-dev file
EXE_PACKAGES := g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 cmake ninja-build make
TEST_PACKAGES := $(PACKAGE_PACKAGES) libgtest-dev libbenchmark-dev xvfb xauth xdotool imagemagick openbox \
	x11-utils $(EXE_PACKAGES) googletest wine wine64 python3-pefile icoutils \
	lintian desktop-file-utils appstream
DEB := dravolin_1.0.0.0_amd64.deb

.PHONY: run test package exe bench bench-exe build-all configure configure-win clean

run:
	@tools/install-packages $(RUN_PACKAGES)
	@$(MAKE) --no-print-directory configure
	@cmake --build $(BUILD) --target Dravolin
	@if [ -z "$$DISPLAY" ]; then echo "Dravolin needs a display: DISPLAY is not set."; \
	else $(BUILD)/shell/Dravolin; fi

test: build-all
	cd $(BUILD) && ctest --output-on-failure --no-tests=error --timeout 600

package:
	@tools/install-packages $(PACKAGE_PACKAGES)
	@$(MAKE) --no-print-directory configure
	@cmake --build $(BUILD) --target Dravolin compressed_docs
	@cd $(BUILD) && cpack -B cpack > cpack.log 2>&1 || { cat cpack.log; exit 1; }
	@mkdir -p dist && cp $(BUILD)/cpack/$(DEB) dist/
	@echo "dist/$(DEB)"

# The Windows program, cross-built with mingw-w64: dist/Dravolin.exe.
exe:
	@tools/install-packages $(EXE_PACKAGES)
	@$(MAKE) --no-print-directory configure-win
	@cmake --build $(WIN_BUILD) --target Dravolin
	@mkdir -p dist && cp $(WIN_BUILD)/shell/Dravolin.exe dist/Dravolin.exe
	@echo "dist/Dravolin.exe"

bench: build-all
	$(BUILD)/bench/dravolin_bench
	$(BUILD)/bench/startup_bench $(BUILD)/shell/Dravolin $(BUILD)/bench/baseline_window $(BUILD)/bench/startup_phases

# make bench-exe [EXE=PROGRAM.exe] [TITLE=Dravolin]: a Windows program, by default the
# Windows build's Dravolin.exe, against a bare Win32 window under Wine, in the
# build's test prefix.
EXE ?= $(BUILD)/windows/shell/Dravolin.exe
TITLE ?= Dravolin
WINE_PREFIX := $(BUILD)/wine/prefix
bench-exe: build-all
	@test -f $(EXE) || { echo "No $(EXE): name a program with EXE=..."; exit 1; }
	@tests/win32/wine-fixture setup $(WINE_PREFIX) ../shared/wine/classic-desktop.reg
	@status=0; $(BUILD)/bench/wine_startup_bench $(WINE_PREFIX) $(EXE) $(BUILD)/bench/win32_baseline.exe $(TITLE) \
	  || status=$$?; tests/win32/wine-fixture cleanup $(WINE_PREFIX); exit $$status

build-all:
	@tools/install-packages $(TEST_PACKAGES)
	@$(MAKE) --no-print-directory configure
	@cmake --build $(BUILD)

# Quick when nothing changed; it also finds test packages installed since.
configure:
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > $(BUILD).configure.log 2>&1 || \
	 { cat $(BUILD).configure.log; exit 1; }

configure-win:
	@cmake -S . -B $(WIN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake > $(WIN_BUILD).configure.log 2>&1 || \
	 { cat $(WIN_BUILD).configure.log; exit 1; }

clean:
	rm -rf $(BUILD) $(WIN_BUILD) dist
