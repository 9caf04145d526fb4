# A thin wrapper over CMake.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test build configure deps clean

run: build
	@mkdir -p klas
	@for f in $(BUILD)/class-files/*; do [ -e "$$f" ] && cp -n "$$f" klas/ || true; done
	cd klas && ../$(BUILD)/velmorante

test: build
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure

build: configure
	cmake --build $(BUILD) -j $(JOBS)

configure: deps
	@cmake -S . -B $(BUILD) > /dev/null

deps:
	@sh scripts/install-deps

clean:
	rm -rf $(BUILD)
