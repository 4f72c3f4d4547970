# Two commands for a newcomer: `make run` and `make test`. Both install what
# is missing, configure and build; `run` then starts the game, `test` runs
# every test, once in the normal build and once under the sanitizers, and
# runs the fuzz targets for a bounded number of inputs.

BUILD := build
ASAN  := build-asan
FUZZ  := build-fuzz
# Each fuzz target as name:seed folder:largest input (0 = libFuzzer's
# default):inputs per run[:seconds at most, FUZZ_SECONDS when not given].
# The readers of resource files write every input to a file, so they run
# fewer inputs; the bundle and TILE readers need room for large directories
# and tables.
FUZZ_TARGETS := lz_decoder_fuzz:lz:0:200000 codec_decoder_fuzz:codec:0:200000 \
                comp_reader_fuzz:comp:0:200000 preload_map_fuzz:preload:65536:100000 \
                bundle_fuzz:bundle:1572864:30000 resource_index_fuzz:index:1572864:10000 \
                bmp_fuzz:bmp:65536:20000 ini_fuzz:ini:16384:10000 font_fuzz:font:65536:5000 \
                cursor_fuzz:cursor:4096:20000 tile_set_fuzz:tile:327680:5000 \
                quavr_map_fuzz:quavr:0:200000 flic_fuzz:flic:65536:10000 \
                save_game_fuzz:save:256:12000:60 save_year_fuzz:save:256:3000:60 \
                palette_fuzz:palette:4096:8000:30 scenario_script_fuzz:script:128:60000:30 \
                sound_stream_fuzz:sound:65536:4000:30 save_list_fuzz:savelist:16384:8000:30 \
                costume_fuzz:costume:65536:20000:30 quavr_container_fuzz:container:65536:100000:30 \
                batch_file_fuzz:batch:4096:20000:30
# Seconds a target may run at most, whatever its input count.
FUZZ_SECONDS ?= 60
JOBS  ?= $(shell nproc)
PKGS  := cmake ninja-build g++ make libgtest-dev libgmock-dev libbenchmark-dev \
         libsdl2-dev xvfb xauth xfonts-base x11-utils xdotool libfreetype-dev fonts-dejavu-core \
         clang libclang-rt-14-dev zlib1g-dev \
         libfluidsynth-dev timgm6mb-soundfont libespeak-ng-dev

.PHONY: setup configure build run test test-normal test-asan asan fuzz bench clean

setup:
	@missing=$$(for p in $(PKGS); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  if [ "$$(id -u)" -eq 0 ]; then SUDO=; else SUDO=sudo; fi; \
	  $$SUDO apt-get update && \
	  DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y --no-install-recommends $$missing; \
	fi

configure: setup
	@[ -f $(BUILD)/build.ninja ] || cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/bin && ./vntrl

# The sanitizer tree builds the SDL programs too (a tree configured without
# them is configured again): the DOS programs' signal test, the box tests and
# the smoke tests run them under the sanitizers.
asan: setup
	@grep -qs '^VNTRL_SDL:BOOL=ON' $(ASAN)/CMakeCache.txt || cmake -S . -B $(ASAN) -G Ninja \
	    -DCMAKE_BUILD_TYPE=Debug -DVNTRL_SANITIZE=ON -DVNTRL_SDL=ON -DVNTRL_BENCH=OFF
	cmake --build $(ASAN) -j $(JOBS)

# A test that hangs fails after TEST_TIMEOUT seconds (ASAN_TEST_TIMEOUT
# under the sanitizers) instead of holding the whole run; tests that need
# longer set their own TIMEOUT.
TEST_TIMEOUT ?= 300
ASAN_TEST_TIMEOUT ?= 900

test-normal: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout $(TEST_TIMEOUT)

# Under the sanitizers every test runs but the builder's repeatability
# checks, which build the resources again and compare bytes: the sanitizer
# tree's own build has just run the whole builder under them to make its
# resource file, and the normal run checks the bytes. (The desktop game's
# long smoke test, minutes of a lesson in real time, is not in that tree at
# all: tests/extra.cmake.)
ASAN_SKIP := ^(ResbuildProgram\.WritesTheResourceFileAndAnIniPointingAtIt|ReproducibleSounds\..*|BuiltFile\.RenderingAgainGivesTheBytesOfTheBuild)$$

test-asan: asan
	ctest --test-dir $(ASAN) --output-on-failure -j $(JOBS) --timeout $(ASAN_TEST_TIMEOUT) -E '$(ASAN_SKIP)'

# The libFuzzer targets (clang): seeds from our own encoders and the
# resource builder, then each target for its inputs (FUZZ_TARGETS), at most
# FUZZ_SECONDS each, $(JOBS) targets at a time (tests/fuzz/run_fuzz.sh);
# what they find stays in $(FUZZ)/corpus, what they print in $(FUZZ)/logs.
fuzz: build
	@[ -f $(FUZZ)/build.ninja ] || CC=clang CXX=clang++ cmake -S . -B $(FUZZ) -G Ninja \
	    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
	    -DVNTRL_FUZZ=ON -DVNTRL_SDL=OFF -DVNTRL_BENCH=OFF
	cmake --build $(FUZZ) -j $(JOBS) --target fuzz_targets
	rm -rf $(FUZZ)/seeds
	@for item in $(FUZZ_TARGETS); do set -- $$(echo $$item | tr : ' '); mkdir -p $(FUZZ)/seeds/$$2; done
	$(BUILD)/bin/fuzz_seeds $(FUZZ)/seeds
	$(FUZZ)/bin/quavr_fuzz_seeds $(FUZZ)/seeds/quavr
	$(FUZZ)/bin/save_fuzz_seeds $(FUZZ)/seeds/save $(FUZZ)/seeds/savelist
	tests/fuzz/run_fuzz.sh $(FUZZ) $(FUZZ_SECONDS) $(JOBS) $(FUZZ_TARGETS)

test: test-normal test-asan fuzz

bench: build
	$(BUILD)/bin/vntrl_bench

clean:
	rm -rf $(BUILD) $(ASAN) $(FUZZ)
