# The front door: every target installs what it needs first.
PACKAGES := cmake g++ ninja-build pkg-config libjansson-dev libcurl4-openssl-dev \
            libminizip-dev zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev \
            libcpp-httplib-dev libssl-dev openssl
# make fuzz: clang's libFuzzer and its runtime, as Debian ships them.
FUZZ_PACKAGES := clang libclang-rt-14-dev
JOBS ?= $(shell nproc)
# make fuzz: seconds each target runs.
FUZZ_SECONDS ?= 600
FUZZ_TARGETS := settings_file tuning_file zip_unpack sprite_sheet server_replies
# make play: the machine, spins and bet the player plays (BET empty: the opening bet).
MACHINE ?= 2007
SPINS ?= 50
BET ?=
# make play SCENARIO=engagement: the on-boarding, daily challenge, tournament and notification
# session (empty: the plain autoplay).
SCENARIO ?=
# make play: the product bought before the spins (0 none), and the piggy broken after them
# (neither in the engagement session, whose guest is on-boarded first).
ifeq ($(SCENARIO),engagement)
BUY ?= 0
PIGGY ?= 0
BONUS ?= 0
endif
BUY ?= 105
PIGGY ?= 1
# make play: the spins the new guest's grand wheel stands short of its target, so that the
# spins fill it and the player spins and collects it (empty: the server's plain guest).
ifneq ($(SCENARIO),engagement)
GRAND_WHEEL ?= 10
endif

# make play: the server's ads, timed deal, promotions and instant deals laid over the login's
# configuration (OFFERS=0 leaves the plain configuration).
OFFERS ?= 1

# make play: the lobby's bonus games after the purchase (0 none), and the box game, free for
# the new guest, its offers refused to the end (empty: none).
BONUS ?= 1
ifneq ($(SCENARIO),engagement)
BOX_GAME ?= never
BOX_FREE ?= 1
endif

.PHONY: all deps fuzz-deps test play bench release fuzz clean

all: test

# Installs the packages of $(1) that are missing.
define install_missing
	@missing=""; for p in $(1); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  SUDO=""; [ "$$(id -u)" = 0 ] || SUDO=sudo; \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq $$missing; \
	fi
endef

deps:
	$(call install_missing,$(PACKAGES))

fuzz-deps:
	$(call install_missing,$(FUZZ_PACKAGES))

build/test/build.ninja: | deps
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSLOTS_SANITIZE=ON \
	  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DSLOTS_BENCH=OFF

build/fuzz/build.ninja: | deps fuzz-deps
	CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSLOTS_SANITIZE=ON \
	  -DSLOTS_FUZZ=ON -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DSLOTS_TESTS=OFF -DSLOTS_BENCH=OFF

build/release/build.ninja: | deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O3 -DNDEBUG" -DSLOTS_TESTS=OFF

test: deps build/test/build.ninja
	cmake --build build/test -j $(JOBS)
	cd build/test && ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

release: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS)

play: release
	MACHINE=$(MACHINE) SPINS=$(SPINS) BET=$(BET) BUY=$(BUY) PIGGY=$(PIGGY) SCENARIO=$(SCENARIO) OFFERS=$(OFFERS) GRAND_WHEEL=$(GRAND_WHEEL) BONUS=$(BONUS) \
	  BOX_GAME=$(BOX_GAME) BOX_FREE=$(BOX_FREE) bash tools/play.sh build/release

bench: release
	./build/release/bench/slots_bench
	bash bench/launch_bench.sh build/release

# Each target in turn for FUZZ_SECONDS, from the seeds in fuzz/corpus/<target>/; what it
# learns is kept in build/fuzz/corpus/<target>/ for the next run.
fuzz: deps fuzz-deps build/fuzz/build.ninja
	cmake --build build/fuzz -j $(JOBS) $(foreach t,$(FUZZ_TARGETS),--target fuzz_$(t))
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p build/fuzz/corpus/$$t build/fuzz/findings; \
	  echo "fuzz_$$t: $(FUZZ_SECONDS) s"; \
	  ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	    ./build/fuzz/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=build/fuzz/findings/$$t- $$( [ -f fuzz/$$t.dict ] && echo -dict=fuzz/$$t.dict ) \
	    build/fuzz/corpus/$$t fuzz/corpus/$$t \
	    > build/fuzz/fuzz_$$t.log 2>&1 || { tail -50 build/fuzz/fuzz_$$t.log; exit 1; }; \
	  grep -E "^#[0-9]+.*DONE|stat::number_of_executed_units|cov:" build/fuzz/fuzz_$$t.log | tail -2; \
	done

clean:
	rm -rf build
