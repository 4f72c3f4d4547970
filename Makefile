# Two commands for a newcomer: `make run` and `make test`. Both install what
# is missing, configure and build; `run` then starts the game, `test` runs
# every test, once in the normal build and once under the sanitizers, and
# runs the fuzz targets for a bounded number of inputs.

BUILD := build
ASAN  := build-asan
FUZZ  := build-fuzz
FUZZ_RUNS ?= 200000
FUZZ_TARGETS := lz_decoder_fuzz:lz codec_decoder_fuzz:codec comp_reader_fuzz:comp quavr_map_fuzz:quavr
JOBS  ?= $(shell nproc)
PKGS  := cmake ninja-build g++ make libgtest-dev libgmock-dev libbenchmark-dev \
         libsdl2-dev xvfb xauth xfonts-base libfreetype-dev fonts-dejavu-core \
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

asan: setup
	@[ -f $(ASAN)/build.ninja ] || cmake -S . -B $(ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	    -DVNTRL_SANITIZE=ON -DVNTRL_SDL=OFF -DVNTRL_BENCH=OFF
	cmake --build $(ASAN) -j $(JOBS)

test-normal: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-asan: asan
	ctest --test-dir $(ASAN) --output-on-failure -j $(JOBS)

# The libFuzzer targets (clang): seeds from our own encoders, then each
# target for FUZZ_RUNS inputs; what they find stays in $(FUZZ)/corpus.
fuzz: setup
	@[ -f $(FUZZ)/build.ninja ] || CC=clang CXX=clang++ cmake -S . -B $(FUZZ) -G Ninja \
	    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVNTRL_FUZZ=ON -DVNTRL_SDL=OFF -DVNTRL_BENCH=OFF
	cmake --build $(FUZZ) -j $(JOBS) --target fuzz_targets
	rm -rf $(FUZZ)/seeds && mkdir -p $(FUZZ)/seeds/lz $(FUZZ)/seeds/codec $(FUZZ)/seeds/comp $(FUZZ)/seeds/quavr
	$(FUZZ)/bin/fuzz_seeds $(FUZZ)/seeds
	$(FUZZ)/bin/quavr_fuzz_seeds $(FUZZ)/seeds/quavr
	@set -e; for pair in $(FUZZ_TARGETS); do \
	  target=$${pair%%:*}; corpus=$${pair##*:}; \
	  mkdir -p $(FUZZ)/corpus/$$corpus; \
	  echo "Fuzzing $$target for $(FUZZ_RUNS) inputs"; \
	  $(FUZZ)/bin/$$target -runs=$(FUZZ_RUNS) -max_total_time=300 -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ)/ $(FUZZ)/corpus/$$corpus $(FUZZ)/seeds/$$corpus; \
	done

test: test-normal test-asan fuzz

bench: build
	$(BUILD)/bin/vntrl_bench

clean:
	rm -rf $(BUILD) $(ASAN) $(FUZZ)
