# make run: builds and starts Dravolin.  make test: builds and runs every test.
# Each installs the Debian packages it lacks first.

BUILD := build
RUN_PACKAGES := g++ make cmake ninja-build pkg-config qt6-base-dev fonts-wine
TEST_PACKAGES := $(RUN_PACKAGES) binutils-mingw-w64-x86-64 libgtest-dev libbenchmark-dev xvfb xauth xdotool imagemagick openbox x11-utils

.PHONY: run test build bench clean

run:
	@tools/install-packages $(RUN_PACKAGES)
	@$(MAKE) --no-print-directory build
	@if [ -z "$$DISPLAY" ]; then echo "Dravolin needs a display: DISPLAY is not set."; \
	else $(BUILD)/shell/Dravolin; fi

test:
	@tools/install-packages $(TEST_PACKAGES)
	@$(MAKE) --no-print-directory build
	cd $(BUILD) && ctest --output-on-failure --timeout 600

bench: test
	$(BUILD)/bench/dravolin_bench
	$(BUILD)/bench/startup_bench $(BUILD)/shell/Dravolin $(BUILD)/bench/baseline_window

build: $(BUILD)/build.ninja
	cmake --build $(BUILD)

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

clean:
	rm -rf $(BUILD)
