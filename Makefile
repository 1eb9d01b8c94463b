# Velmora: the two commands a newcomer needs are `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= $(BUILD)/sanitize
FUZZ_BUILD ?= $(BUILD)/fuzz
FUZZ_TIME  ?= 60
JOBS       ?= $(shell nproc)
# Every layer's tests, built once more in the sanitizer tree.
TEST_PROGRAMS := kernel_tests controls_tests graph_tests props_tests logic_tests services_tests app_tests cli_tests \
	e2e_tests
# The engine gives each of its threads an alternate signal stack of its own, which the
# sanitizer's must not replace; its own records are not our leaks.
SANITIZER_ENV := ASAN_OPTIONS=use_sigaltstack=0 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer.supp:print_suppressions=0
CMAKE_GEN  := -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps configure build test test-build test-run test-sanitize run screenshot bench fuzz package clean

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Both trees are built first, then every test runs; the last line says where the time went.
test: deps
	@bash scripts/timed.sh "make test: build" $(MAKE) --no-print-directory test-build
	@bash scripts/timed.sh "make test: tests" $(MAKE) --no-print-directory test-run

test-build: build
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target $(TEST_PROGRAMS)

test-run:
	bash scripts/check-layers.sh
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory test-sanitize

# Every layer's tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize:
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# libFuzzer over the text form reader, the binary reader, the loader of a graph's Prolog file, the
# graph file reader, the importers of old text graphs, DOT and GraphML and the reader of property
# descriptors (clang), each for FUZZ_TIME seconds.
# Inputs that crash are left in $(FUZZ_BUILD) as crash-* files; the engine's own records are not
# our leaks, as in the sanitizer run of the tests.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(CMAKE_GEN) -DVELMORA_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_text_reader fuzz_binary_reader fuzz_fact_loader \
		fuzz_graph_reader fuzz_old_text_graph fuzz_dot_import fuzz_graphml_import fuzz_descriptors
	mkdir -p $(FUZZ_BUILD)/corpus/text $(FUZZ_BUILD)/corpus/binary $(FUZZ_BUILD)/corpus/facts \
		$(FUZZ_BUILD)/corpus/graph $(FUZZ_BUILD)/corpus/oldtext $(FUZZ_BUILD)/corpus/dot $(FUZZ_BUILD)/corpus/graphml \
		$(FUZZ_BUILD)/corpus/descriptors
	cd $(FUZZ_BUILD) && $(SANITIZER_ENV) bin/fuzz_text_reader -max_total_time=$(FUZZ_TIME) -dict=$(CURDIR)/fuzz/textform.dict \
		corpus/text $(CURDIR)/tests/fixtures/textform
	cd $(FUZZ_BUILD) && $(SANITIZER_ENV) bin/fuzz_binary_reader -max_total_time=$(FUZZ_TIME) corpus/binary $(CURDIR)/fuzz/seeds/binary
	cd $(FUZZ_BUILD) && $(SANITIZER_ENV) bin/fuzz_fact_loader -max_total_time=$(FUZZ_TIME) -dict=$(CURDIR)/fuzz/prolog.dict \
		corpus/facts $(CURDIR)/fuzz/seeds/facts
	cd $(FUZZ_BUILD) && $(SANITIZER_ENV) QT_QPA_PLATFORM=offscreen bin/fuzz_graph_reader -max_total_time=$(FUZZ_TIME) \
		-dict=$(CURDIR)/fuzz/graph.dict corpus/graph $(CURDIR)/tests/fixtures/graph
	cd $(FUZZ_BUILD) && $(SANITIZER_ENV) QT_QPA_PLATFORM=offscreen bin/fuzz_old_text_graph -max_total_time=$(FUZZ_TIME) \
		corpus/oldtext $(CURDIR)/fuzz/seeds/oldtext
	cd $(FUZZ_BUILD) && $(SANITIZER_ENV) QT_QPA_PLATFORM=offscreen bin/fuzz_dot_import -max_total_time=$(FUZZ_TIME) \
		-dict=$(CURDIR)/fuzz/dot.dict corpus/dot $(CURDIR)/tests/fixtures/interchange
	cd $(FUZZ_BUILD) && $(SANITIZER_ENV) QT_QPA_PLATFORM=offscreen bin/fuzz_graphml_import -max_total_time=$(FUZZ_TIME) \
		-dict=$(CURDIR)/fuzz/graphml.dict corpus/graphml $(CURDIR)/tests/fixtures/interchange
	cd $(FUZZ_BUILD) && $(SANITIZER_ENV) bin/fuzz_descriptors -max_total_time=$(FUZZ_TIME) \
		-dict=$(CURDIR)/fuzz/graphml.dict corpus/descriptors $(CURDIR)/fuzz/seeds/descriptors

# Google Benchmark programs, each printing its figures as ratios against a baseline.
bench: configure
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	for b in $(BUILD)/bin/bench_*; do QT_QPA_PLATFORM=offscreen $$b || exit 1; done

# Opens the demo project, whichever folder make was started from.
run: build
	$(BUILD)/bin/velmora $(CURDIR)/examples/demo/demo.vpr

# The README's picture: the demo project's control graph running, taken by the program itself.
screenshot: configure
	cmake --build $(BUILD) -j $(JOBS) --target velmora-screenshot
	mkdir -p docs
	$(BUILD)/bin/velmora-screenshot $(CURDIR)/examples/demo/demo.vpr $(CURDIR)/docs/demo.png control

# The Debian package: $(BUILD)/velmora_<version>_<arch>.deb.
package: build
	cd $(BUILD) && cpack

clean:
	rm -rf $(BUILD)
