# Two commands for a newcomer: `make run` and `make test`. Both install what
# is missing, configure and build; `run` then starts the game, `test` runs
# every test, once in the normal build and once under the sanitizers.

BUILD := build
ASAN  := build-asan
JOBS  ?= $(shell nproc)
PKGS  := cmake ninja-build g++ make libgtest-dev libgmock-dev libbenchmark-dev \
         libsdl2-dev xvfb xauth libfreetype-dev fonts-dejavu-core \
         clang libclang-rt-14-dev zlib1g-dev

.PHONY: setup configure build run test test-normal test-asan asan bench clean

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

test: test-normal test-asan

bench: build
	$(BUILD)/bin/vntrl_bench

clean:
	rm -rf $(BUILD) $(ASAN)
