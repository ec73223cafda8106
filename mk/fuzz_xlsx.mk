# Fuzzing of the workbook readers, run by `make test` when clang is there: its own clang build
# folder with the sanitizers, seeds written by hand-built workbooks, a bounded run. A finding
# fails make; its input is left in $(XLSX_FUZZ_DIR)/. The .xls inputs fork a child each, whose
# cost grows with the memory the sanitizer keeps back: its quarantine is kept small.
XLSX_FUZZ_DIR ?= build-fuzz-xlsx
XLSX_FUZZ_SECONDS ?= 25
XLSX_FUZZ_FLAGS ?=

.PHONY: fuzz-xlsx
test-extra::
	@if command -v clang++ >/dev/null 2>&1 && command -v clang >/dev/null 2>&1; then \
	    $(MAKE) --no-print-directory fuzz-xlsx; \
	else \
	    echo "clang++ not found: xlsx fuzzing skipped"; \
	fi

fuzz-xlsx:
	cmake -S . -B $(XLSX_FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DMIREVA_FUZZ_XLSX=ON >/dev/null
	cmake --build $(XLSX_FUZZ_DIR) -j $(JOBS) --target xlsx_fuzz xlsx_fuzz_seeds
	rm -rf $(XLSX_FUZZ_DIR)/fuzz-seeds
	mkdir -p $(XLSX_FUZZ_DIR)/fuzz-seeds $(XLSX_FUZZ_DIR)/fuzz-corpus
	$(XLSX_FUZZ_DIR)/tests/fuzz/xlsx/xlsx_fuzz_seeds $(XLSX_FUZZ_DIR)/fuzz-seeds
	@echo "Fuzzing the workbook readers for $(XLSX_FUZZ_SECONDS) s (log: $(XLSX_FUZZ_DIR)/fuzz.log)"
	@ASAN_OPTIONS=quarantine_size_mb=16 $(XLSX_FUZZ_DIR)/tests/fuzz/xlsx/xlsx_fuzz -max_total_time=$(XLSX_FUZZ_SECONDS) \
	    -max_len=65536 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
	    -artifact_prefix=$(XLSX_FUZZ_DIR)/ $(XLSX_FUZZ_FLAGS) \
	    $(XLSX_FUZZ_DIR)/fuzz-corpus $(XLSX_FUZZ_DIR)/fuzz-seeds \
	    > $(XLSX_FUZZ_DIR)/fuzz.log 2>&1 || { tail -n 60 $(XLSX_FUZZ_DIR)/fuzz.log; exit 1; }
	@grep -E '^(Done|stat::number_of_executed_units|inputs read through freexl)' $(XLSX_FUZZ_DIR)/fuzz.log || true
