# Velmora: the two commands a newcomer needs are `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= $(BUILD)/sanitize
JOBS       ?= $(shell nproc)
CMAKE_GEN  := -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps configure build test test-sanitize run bench fuzz clean

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build test-sanitize
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The kernel tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DVELMORA_SANITIZE=ON -DVELMORA_TESTS_ONLY_KERNEL=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target kernel_tests
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -R '^kernel$$'

run: build
	$(BUILD)/bin/velmora-cli --version

clean:
	rm -rf $(BUILD)
