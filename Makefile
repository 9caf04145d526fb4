# A thin wrapper over CMake.
BUILD ?= build
JOBS ?= $(shell nproc)
# The same tests once more, built by clang with AddressSanitizer and
# UndefinedBehaviorSanitizer, with the fuzz targets' short runs.
SANITIZED = $(BUILD)-sanitize
# Where `make install` puts the courseware.
PREFIX ?= /usr/local

.PHONY: run test bench docs build install package configure deps package-deps clean web web-serve web-picture

# make run needs only what builds and runs the program: a build tree it
# configures is one without the tests and the benchmarks, until make test
# asks for them.
run: DEPS = --run
run: CONFIGURE = $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DBUILD_TESTING=OFF -DVM_BENCHMARKS=OFF)
test: CONFIGURE = -DBUILD_TESTING=ON -DVM_BENCHMARKS=ON
run: build
	@mkdir -p klas
	@for f in $(BUILD)/class-files/*; do [ -e "$$f" ] && cp -n "$$f" klas/ || true; done
	cd klas && "$(abspath $(BUILD))/velmorante"

# The browser cases in firefox-esr and WebKit run after the others, and a
# case that fails there is run once more: under heavy load their drivers
# now and then lose a command (WebKitGTK's web process has stopped on an
# assertion in its GPU painting, and WebKitWebDriver answers an empty
# error; since the tests paint on the CPU none has been seen in 232 runs).
ENGINE_CASES = ^web[.](firefox|webkit)[.]
test: build
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure -E '$(ENGINE_CASES)'
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure -R '$(ENGINE_CASES)' --repeat until-pass:2
	@cmake -S . -B $(SANITIZED) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DVM_SANITIZE=ON -DVM_FUZZ=ON > /dev/null
	cmake --build $(SANITIZED) -j $(JOBS)
	ctest --test-dir $(SANITIZED) -j $(JOBS) --output-on-failure

# The benchmarks on a release build of their own, each figure beside its target.
BENCH_BUILD = $(BUILD)-release
bench: deps
	@cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release > /dev/null
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target velmorante_bench velmorante_figures
	sh bench/run $(BENCH_BUILD)

# The README's pictures in docs/, remade from the key scripts in docs/scripts.
docs: build
	sh scripts/make-docs $(BUILD) docs

# The web page: the program built by Debian's emscripten from the same
# sources, with the page around it, into $(WEB_BUILD)/site, a folder of
# static files for any web server.
WEB_BUILD = build-web
WEB_PORT ?= 8080
web: build
	JOBS=$(JOBS) sh scripts/make-web-site $(BUILD) $(WEB_BUILD)

# The README's picture of the page, docs/web/page.png, taken in chromium.
web-picture: web
	node tests/web/browser_test.js --site=$(WEB_BUILD)/site --program=$(BUILD)/velmorante \
	  --class-files=$(BUILD)/class-files --scripts=docs/scripts --picture=docs/web/page.png picture

# The page for a quick look, on this computer only.
web-serve: web
	@echo "De pagina: http://127.0.0.1:$(WEB_PORT)/"
	python3 -m http.server --bind 127.0.0.1 --directory $(WEB_BUILD)/site $(WEB_PORT)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian source package and the binary packages made from it (the .deb
# and its -dbgsym) by dpkg-buildpackage -us -uc -b, in $(PACKAGE_BUILD), the
# .debs copied into $(BUILD).
PACKAGE_BUILD = $(BUILD)-package
package: package-deps
	JOBS=$(JOBS) sh scripts/build-package $(PACKAGE_BUILD)
	@mkdir -p $(BUILD) && cp $(PACKAGE_BUILD)/*.deb $(BUILD)/

build: configure
	cmake --build $(BUILD) -j $(JOBS)

configure: deps
	@cmake -S . -B $(BUILD) $(CONFIGURE) > /dev/null

deps:
	@sh scripts/install-deps $(DEPS)

package-deps:
	@sh scripts/install-deps --package

clean:
	rm -rf $(BUILD) $(SANITIZED) $(BENCH_BUILD) $(PACKAGE_BUILD) $(WEB_BUILD)
