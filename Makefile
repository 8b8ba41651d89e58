# The two entry points: `make play` runs the game, `make test` runs every test.
JOBS ?= $(shell nproc)
# Without a display the window falls back to a headless run, which then stops after ten seconds.
ARGS ?= $(if $(DISPLAY)$(WAYLAND_DISPLAY),,--seconds 10)

.PHONY: play test deps build-release build-test build-asan bench fuzz format clean

deps:
	./scripts/install-deps.sh

build-release: deps
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DSTRIKER_TESTS=OFF -DSTRIKER_BENCH=ON
	cmake --build build/release -j $(JOBS)

play: build-release
	./build/release/striker $(ARGS)

build-test: deps
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DSTRIKER_BENCH=OFF
	cmake --build build/test -j $(JOBS)

build-asan: deps
	cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DSTRIKER_SANITIZE=ON -DSTRIKER_BENCH=OFF
	cmake --build build/asan -j $(JOBS)

test: build-test build-asan
	cd build/test && ctest --output-on-failure -j $(JOBS)
	cd build/asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)
	JOBS=$(JOBS) ./scripts/fuzz.sh $(FUZZ_SECONDS)

# The libFuzzer harnesses of the touch-script and content readers, FUZZ_SECONDS each (clang-16).
FUZZ_SECONDS ?= 10
fuzz: deps
	JOBS=$(JOBS) ./scripts/fuzz.sh $(FUZZ_SECONDS)

bench: build-release
	for b in build/release/Bench/*; do [ -x "$$b" ] && [ -f "$$b" ] && "$$b"; done

format:
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build
