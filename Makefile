# Mireva: `make run` builds and starts the program, `make test` builds and runs every test.
BUILD_DIR ?= build
JOBS      ?= $(shell nproc)
CMAKE_FLAGS ?=

# qt6-translations-l10n: Qt's own dialog texts (file dialogs, edit menus) in Chinese.
DEB_PACKAGES := build-essential cmake ninja-build pkg-config \
    qt6-base-dev qt6-base-dev-tools qt6-charts-dev libgl-dev \
    libsqlite3-dev libssl-dev libxlsxwriter-dev libfreexl-dev libzip-dev \
    libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev \
    fonts-noto-cjk libreoffice-calc-nogui \
    qt6-translations-l10n

.PHONY: all deps configure build run test bench clean

all: build

deps:
	@missing=""; \
	for p in $(DEB_PACKAGES); do \
	    dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -z "$$missing" ]; then exit 0; fi; \
	if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	else \
	    echo "Missing packages. Run:"; \
	    echo "  sudo apt-get install -y$$missing"; \
	    exit 1; \
	fi

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/mireva/mireva

# The extra steps run first, so that the test summary is the last thing printed.
test: build
	$(MAKE) --no-print-directory test-extra
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench/*; do [ -x "$$b" ] && "$$b"; done; true

clean:
	rm -rf $(BUILD_DIR)

# Further test steps (fuzzing and the like) hook in here from mk/*.mk.
.PHONY: test-extra
test-extra::
	@true

-include mk/*.mk
