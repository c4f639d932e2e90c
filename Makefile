# The front door: every target installs what it needs first.
PACKAGES := cmake g++ ninja-build pkg-config libjansson-dev libcurl4-openssl-dev \
            libminizip-dev zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev \
            libcpp-httplib-dev libssl-dev openssl
JOBS ?= $(shell nproc)
# make play: the machine, spins and bet the player plays (BET empty: the opening bet).
MACHINE ?= 2007
SPINS ?= 50
BET ?=

.PHONY: all deps test play bench release clean

all: test

deps:
	@missing=""; for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  SUDO=""; [ "$$(id -u)" = 0 ] || SUDO=sudo; \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi

build/test/build.ninja: | deps
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSLOTS_SANITIZE=ON \
	  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DSLOTS_BENCH=OFF

build/release/build.ninja: | deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DSLOTS_TESTS=OFF

test: deps build/test/build.ninja
	cmake --build build/test -j $(JOBS)
	cd build/test && ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

release: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS)

play: release
	MACHINE=$(MACHINE) SPINS=$(SPINS) BET=$(BET) bash tools/play.sh build/release

bench: release
	./build/release/bench/slots_bench
	bash bench/launch_bench.sh build/release

clean:
	rm -rf build
