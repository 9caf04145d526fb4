# A thin wrapper over CMake.
BUILD ?= build
JOBS ?= $(shell nproc)
# The same tests once more, built by clang with AddressSanitizer and
# UndefinedBehaviorSanitizer, with the fuzz targets' short runs.
SANITIZED = $(BUILD)-sanitize

.PHONY: run test build configure deps clean

run: build
	@mkdir -p klas
	@for f in $(BUILD)/class-files/*; do [ -e "$$f" ] && cp -n "$$f" klas/ || true; done
	cd klas && ../$(BUILD)/velmorante

test: build
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure
	@cmake -S . -B $(SANITIZED) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DVM_SANITIZE=ON -DVM_FUZZ=ON > /dev/null
	cmake --build $(SANITIZED) -j $(JOBS)
	ctest --test-dir $(SANITIZED) -j $(JOBS) --output-on-failure

build: configure
	cmake --build $(BUILD) -j $(JOBS)

configure: deps
	@cmake -S . -B $(BUILD) > /dev/null

deps:
	@sh scripts/install-deps

clean:
	rm -rf $(BUILD) $(SANITIZED)
