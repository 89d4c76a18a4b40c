# make run: builds and starts Dravolin.  make test: builds and runs every test.
# Each installs the Debian packages it lacks first.

BUILD := build
RUN_PACKAGES := g++ make cmake ninja-build qt6-base-dev libx11-dev fonts-wine
TEST_PACKAGES := $(RUN_PACKAGES) libgtest-dev libbenchmark-dev xvfb xauth xdotool imagemagick openbox \
	x11-utils binutils-mingw-w64-x86-64

.PHONY: run test bench build-all configure clean

run:
	@tools/install-packages $(RUN_PACKAGES)
	@$(MAKE) --no-print-directory configure
	@cmake --build $(BUILD) --target Dravolin
	@if [ -z "$$DISPLAY" ]; then echo "Dravolin needs a display: DISPLAY is not set."; \
	else $(BUILD)/shell/Dravolin; fi

test: build-all
	cd $(BUILD) && ctest --output-on-failure --no-tests=error --timeout 600

bench: build-all
	$(BUILD)/bench/dravolin_bench
	$(BUILD)/bench/startup_bench $(BUILD)/shell/Dravolin $(BUILD)/bench/baseline_window

build-all:
	@tools/install-packages $(TEST_PACKAGES)
	@$(MAKE) --no-print-directory configure
	@cmake --build $(BUILD)

# Quick when nothing changed; it also finds test packages installed since.
configure:
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > $(BUILD).configure.log 2>&1 || \
	 { cat $(BUILD).configure.log; exit 1; }

clean:
	rm -rf $(BUILD)
