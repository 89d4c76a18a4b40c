# make run: builds and starts Dravolin.  make test: builds and runs every test,
# the browser build's in headless chromium included, then again under the
# sanitizers, with a short run of each fuzz target.
# make package: builds the Debian package, the Windows installer and the
# Windows portable archive in dist/.  make fuzz: runs each fuzz target for
# FUZZ_SECONDS.  make web: the browser build's static site in dist/web;
# make run-web serves it on 127.0.0.1:WEB_PORT.  make test-web: builds the
# site and runs the browser's tests alone: the site's own and the shared
# scenarios in headless chromium.
# make bench: one table of Dravolin's start-up against a bare window of the
# same toolkit, a row per platform (X11, Wayland at scales 1 and 2, the exe
# under Wine, the page at ratios 1 and 2); make bench-exe and make bench-web
# give the Wine row and the page's rows alone, the page's with its download
# size; make bench-code times the converter's own code.
# make first-frame: records the form's first frame as the program paints it
# into shell/web/first-frame.html, which the site shows while the
# program loads (the site's tests say when it needs recording again).
# Each installs the Debian packages it lacks first.

BUILD := build
WIN_BUILD := build-win
# Built with clang, AddressSanitizer, LeakSanitizer, UndefinedBehaviorSanitizer
# and the fuzz targets.
SAN_BUILD := build-san
# The browser build: WebAssembly through Debian's emscripten.
WEB_BUILD := build-web
WEB_PORT ?= 8000
FUZZ_SECONDS ?= 300
# qt6-wayland: Qt's Wayland plugin, which a Wayland session uses.
RUN_PACKAGES := g++ make cmake ninja-build qt6-base-dev qt6-wayland libx11-dev fonts-wine fonts-liberation
EXE_PACKAGES := g++-mingw-w64-x86-64 binutils-mingw-w64-x86-64 cmake ninja-build make
# dpkg-shlibdeps and file, which CPack runs to find the libraries' packages,
# and makensis for the Windows installer
PACKAGE_PACKAGES := $(RUN_PACKAGES) dpkg-dev file $(EXE_PACKAGES) nsis
# Defined before TEST_PACKAGES, which takes them in as it is defined (:=).
# emscripten and its optimiser's acorn; the face's source and the tool that
# redraws it as outlines; chromium for the site's tests and benchmark, which
# run under node with npm (nodejs).
WEB_PACKAGES := cmake ninja-build make emscripten node-acorn fonts-wine python3-fonttools python3-brotli
WEB_TEST_PACKAGES := $(WEB_PACKAGES) chromium nodejs
# fonts-dejavu-core: the face openbox titles windows in ("sans"), which the
# committed screenshot's frame was drawn with; without it fontconfig picks
# another and the title bar comes out two pixels shorter. libxext-dev: the
# tests read the screen through shared memory (MIT-SHM); libxdamage-dev: the
# start-up benchmarks wait for the screen to be drawn on.
TEST_PACKAGES := $(PACKAGE_PACKAGES) libgtest-dev libbenchmark-dev libxext-dev libxdamage-dev xvfb xauth xdotool imagemagick openbox \
	fonts-dejavu-core x11-utils weston $(EXE_PACKAGES) googletest wine wine64 python3-pefile icoutils \
	lintian desktop-file-utils appstream dbus-daemon at-spi2-core python3-pyatspi clang-14 libfuzzer-14-dev llvm-14 \
	$(WEB_TEST_PACKAGES)
# The shared scenarios' driver in the browser is native C++ of the Linux
# build's tests, which configure with Qt, Xlib and GoogleTest.
WEB_SCENARIO_PACKAGES := $(RUN_PACKAGES) libgtest-dev googletest libxext-dev
DEB := dravolin_1.0.0.0_amd64.deb
WINDOWS_SETUP := Dravolin-1.0.0.0-win64-setup.exe
WINDOWS_ZIP := Dravolin-1.0.0.0-win64.zip

# Any sanitizer report, a leak at exit included, fails the run. Nothing is
# suppressed: Qt, fontconfig and X leave no leak that LeakSanitizer reports.
SAN_ENV := ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer

.PHONY: run test test-repeat package exe bench bench-code bench-exe web-node fuzz build-all build-san build-web build-web-test compile-web \
	test-packages configure configure-win configure-web web run-web test-web bench-web first-frame clean

run:
	@tools/install-packages $(RUN_PACKAGES)
	@$(MAKE) --no-print-directory configure
	@cmake --build $(BUILD) --target Dravolin
	@if [ -z "$$WAYLAND_DISPLAY" ] && [ -z "$$DISPLAY" ]; then \
	  echo "Dravolin needs a desktop: neither WAYLAND_DISPLAY (Wayland) nor DISPLAY (X11) is set." >&2; exit 1; fi
	@$(BUILD)/shell/Dravolin

# Each build's tests write their logs and scratch files in its own folder,
# so two checkouts tested at once never share a file. The Linux build's
# tests include the shared scenarios in the browser, on the site that the
# browser build has laid out by then; the browser build's own are the site's.
# Every suite runs, whatever an earlier one gave; each failed test's whole
# output stays in its build's scratch/failed/ (tools/run-tests).
test: build-all build-san build-web-test
	@status=0; tools/run-tests $(BUILD) || status=1; tools/run-tests $(WEB_BUILD) || status=1; \
	  $(SAN_ENV) tools/run-tests $(SAN_BUILD) || status=1; exit $$status

# make test-repeat [N=5] [TESTS=REGEX]: every suite, or the tests whose names
# match, N times over; prints each test that failed and in how many of the
# N runs, and keeps the output of every failure in scratch/failed/run-K/.
N ?= 5
TESTS ?=
test-repeat: build-all build-san build-web-test
	@status=0; for build in $(BUILD) $(WEB_BUILD) $(SAN_BUILD); do \
	  env $$([ $$build = $(SAN_BUILD) ] && echo $(SAN_ENV)) tools/run-tests $$build --runs $(N) \
	    $(if $(TESTS),-R '$(TESTS)' --no-tests=ignore) || status=1; done; exit $$status

fuzz: build-san
	@for kind in reader text; do $(SAN_ENV) FUZZ_SECONDS=$(FUZZ_SECONDS) \
	  fuzz/run $(SAN_BUILD)/fuzz/fuzz_$$kind $(SAN_BUILD)/fuzz/corpus_$$kind \
	  $$([ $$kind = reader ] && echo $(SAN_BUILD)/window/Unit1.bin || echo window/Unit1.dfm) || exit 1; done

package:
	@tools/install-packages $(PACKAGE_PACKAGES)
	@$(MAKE) --no-print-directory configure
	@cmake --build $(BUILD) --target Dravolin compressed_docs
	@cd $(BUILD) && cpack -B cpack > cpack.log 2>&1 || { cat cpack.log; exit 1; }
	@mkdir -p dist && cp $(BUILD)/cpack/$(DEB) dist/
	@echo "dist/$(DEB)"
	@$(MAKE) --no-print-directory configure-win
	@cmake --build $(WIN_BUILD) --target Dravolin
	@cd $(WIN_BUILD) && cpack -B cpack > cpack.log 2>&1 || { cat cpack.log; exit 1; }
	@cp $(WIN_BUILD)/cpack/$(WINDOWS_SETUP) $(WIN_BUILD)/cpack/$(WINDOWS_ZIP) dist/
	@echo "dist/$(WINDOWS_SETUP)" && echo "dist/$(WINDOWS_ZIP)"

# The Windows program, cross-built with mingw-w64: dist/Dravolin.exe.
exe:
	@tools/install-packages $(EXE_PACKAGES)
	@$(MAKE) --no-print-directory configure-win
	@cmake --build $(WIN_BUILD) --target Dravolin
	@mkdir -p dist && cp $(WIN_BUILD)/shell/Dravolin.exe dist/Dravolin.exe
	@echo "dist/Dravolin.exe"

# make bench [RUNS=N]: one table, a row per platform, of Dravolin's start-up
# against a bare window of the same toolkit (bench/table).
RUNS ?=
bench: build-all build-web web-node
	@bench/table $(BUILD) $(WEB_BUILD) $(CURDIR)/$(WEB_BUILD)/tests/web/node/node_modules $(RUNS)

# The converter's own code: encoding and rendering, in Google Benchmark.
bench-code: build-all
	$(BUILD)/bench/dravolin_bench

# make bench-exe [EXE=PROGRAM.exe] [TITLE=Dravolin]: a Windows program, by default the
# Windows build's Dravolin.exe, against a bare Win32 window under Wine, in the
# build's test prefix.
EXE ?= $(BUILD)/windows/shell/Dravolin.exe
TITLE ?= Dravolin
WINE_PREFIX := $(BUILD)/wine/prefix
bench-exe: build-all
	@test -f $(EXE) || { echo "No $(EXE): name a program with EXE=..."; exit 1; }
	@tests/win32/wine-fixture setup $(WINE_PREFIX) tests/win32/classic-desktop.reg
	@status=0; $(BUILD)/bench/wine_startup_bench $(WINE_PREFIX) $(EXE) $(BUILD)/bench/win32_baseline.exe $(TITLE) \
	  > $(BUILD)/bench-exe.txt || status=$$?; bench/table - < $(BUILD)/bench-exe.txt; \
	  tests/win32/wine-fixture cleanup $(WINE_PREFIX); exit $$status

# One install before any of the three builds: under make -jN they run side
# by side, and two package installs at once would fight over dpkg's lock.
test-packages:
	@tools/install-packages $(TEST_PACKAGES)

build-all: test-packages
	@$(MAKE) --no-print-directory configure
	@cmake --build $(BUILD)

# Quick when nothing changed; it also finds test packages installed since.
# The browser scenarios read the browser build's site where it lays it out.
configure:
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DDRAVOLIN_WEB_SITE=$(CURDIR)/$(WEB_BUILD)/shell/web/site > $(BUILD).configure.log 2>&1 || \
	 { cat $(BUILD).configure.log; exit 1; }

configure-win:
	@cmake -S . -B $(WIN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake > $(WIN_BUILD).configure.log 2>&1 || \
	 { cat $(WIN_BUILD).configure.log; exit 1; }

build-san: test-packages
	@cmake -S . -B $(SAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
	  -DDRAVOLIN_FUZZ=ON > $(SAN_BUILD).configure.log 2>&1 || { cat $(SAN_BUILD).configure.log; exit 1; }
	@cmake --build $(SAN_BUILD)

# The browser build: dist/web holds the whole static site.
web:
	@tools/install-packages $(WEB_PACKAGES)
	@$(MAKE) --no-print-directory configure-web
	@cmake --build $(WEB_BUILD) --target site
	@rm -rf dist/web && mkdir -p dist && cp -R $(WEB_BUILD)/shell/web/site dist/web
	@echo "dist/web"

# Python's own server is enough on the loopback; its MIME types come from
# Debian's python3 (application/wasm included).
run-web: web
	@echo "Dravolin: http://127.0.0.1:$(WEB_PORT)/ (Ctrl-C stops the server)"
	@cd dist/web && /usr/bin/python3 -m http.server $(WEB_PORT) --bind 127.0.0.1

# The browser's tests alone: npm ci of the locked playwright-core, then the
# site driven in headless chromium by its own tests and by the shared
# scenarios, whose driver is the only part of the Linux build made.
test-web:
	@tools/install-packages $(WEB_TEST_PACKAGES) $(WEB_SCENARIO_PACKAGES)
	@$(MAKE) --no-print-directory compile-web configure
	@cmake --build $(BUILD) --target e2e_web_tests
	mkdir -p $(WEB_BUILD)/scratch $(BUILD)/scratch
	cd $(WEB_BUILD) && TEST_TMPDIR=$$PWD/scratch/ ctest --output-on-failure --no-tests=error --timeout 600
	cd $(BUILD) && TEST_TMPDIR=$$PWD/scratch/ ctest -R '^Web/' --output-on-failure --no-tests=error --timeout 600

# The site against a bare page of 17 plain elements in chromium: bytes
# downloaded gzipped and time from navigation to the first painted element.
bench-web: build-web web-node
	@NODE_PATH=$(WEB_BUILD)/tests/web/node/node_modules node bench/web/first-paint.js $(WEB_BUILD)/shell/web/site \
	  | bench/table -

# The browser's tests' and benchmark's locked node modules (npm ci).
web-node:
	@cd $(WEB_BUILD) && ctest -R web_node_modules --output-on-failure > /dev/null || \
	  { echo "npm ci failed: run ctest -R web_node_modules in $(WEB_BUILD)"; exit 1; }

first-frame: build-web web-node
	@NODE_PATH=$(WEB_BUILD)/tests/web/node/node_modules node tests/web/first-frame.js $(WEB_BUILD)/shell/web/site \
	  > shell/web/first-frame.html.new && mv shell/web/first-frame.html.new shell/web/first-frame.html
	@$(MAKE) --no-print-directory compile-web
	@echo "shell/web/first-frame.html"

build-web:
	@tools/install-packages $(WEB_TEST_PACKAGES)
	@$(MAKE) --no-print-directory compile-web

# make test's browser build, after the one install of test-packages.
build-web-test: test-packages
	@$(MAKE) --no-print-directory compile-web

compile-web:
	@$(MAKE) --no-print-directory configure-web
	@cmake --build $(WEB_BUILD)

configure-web:
	@cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake > $(WEB_BUILD).configure.log 2>&1 || \
	 { cat $(WEB_BUILD).configure.log; exit 1; }

clean:
	rm -rf $(BUILD) $(WIN_BUILD) $(SAN_BUILD) $(WEB_BUILD) dist
