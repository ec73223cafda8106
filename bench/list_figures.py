#!/usr/bin/env python3
"""Runs the list benchmarks several times and prints their figures: each fill's time against its
bare query, its peak memory against what the filled grid keeps, and the bytes it keeps per row.

    bench/list_figures.py build [--large] [--runs 3] [--repetitions 1] [--only PROGRAM]

--large adds the account set of 1,000,000 lots / 2,000,000 sale rows (MIREVA_BENCH_LARGE).
--repetitions N runs each benchmark N times within a run, the fills and their bare queries
interleaved at random, and takes the medians, which steadies the figures on a shared machine.
--only runs the pairs of one benchmark program (sales_list_bench, say).
The print previews (print_preview_bench: 汇总统计, a bare grid as long as the sales list, and Qt's
own preview for comparison) follow in a table of their own: the time until the first page shows,
a step to the next page, the peak memory and what is left after closing. Then the lot list, the
sales export and the login, each against its own baseline. Last the stock import
(import_bench: 50,000 rows; 250,000 with --large): the whole routine against the bare read and
the bare insert together, the parse against the bare read (libzip and a bare QXmlStreamReader
scan of the parts it reads), the write against one prepared insert in one transaction (also as
timed next to it in each run), the bytes a row of the parsed sheet holds and the routine's
peak memory."""
import argparse
import json
import os
import subprocess
import sys

PAIRS = [  # (program, fill, bare)
    ("sales_list_bench", "QuerySalesAllTab", "SalesBareQuery"),
    ("stock_list_bench", "QueryStockFill", "StockBareQuery"),
    ("stock_list_bench", "QueryStockDetailFill", "StockDetailBareQuery"),
    ("reports_bench", "QuerySummaryFill", "SummaryBareQuery"),
    ("reports_bench", "QueryPurchaseDetailFill", "PurchaseDetailBareQuery"),
    ("income_list_bench", "QueryIncomeFill", "IncomeBareQuery"),
]

PREVIEW = "print_preview_bench"

# Further work against its own baseline, the time ratio only: the lot list against the same lots
# as one sorted query, the sales export against feeding the library the same cells, the login
# against the stock list's bare query.
OTHERS = [  # (program, work, baseline)
    ("stock_list_bench", "QueryStockDetailFill", "StockDetailOneQuery"),
    ("list_export_bench", "SalesListExport", "SalesExportLibraryAlone"),
    ("login_bench", "LoginToStockList", "LoginStockQueryAlone"),
]


def print_others(build, large, runs, repetitions, only):
    others = [o for o in OTHERS if only in (None, o[0])]
    if not others:
        return
    print("run | size | work | baseline | rows | work ms | baseline ms | time ratio")
    for run_number in range(1, runs + 1):
        results = {}
        for program in sorted({p for p, _, _ in others}):
            results.update(run(os.path.join(build, "bench", program), large, repetitions))
        for size in [0, 1] if large else [0]:
            for _, work, baseline in others:
                w = results.get(f"{work}/{size}/real_time")
                b = results.get(f"{baseline}/{size}/real_time")
                if w is None or b is None or w.get("error_occurred") or b.get("error_occurred"):
                    # A sheet holds 1,048,576 rows: the export of 2,000,000 fails.
                    print(f"{run_number} | {size} | {work} | {baseline} | failed")
                    continue
                print(f"{run_number} | {size} | {work} | {baseline} | {int(w['rows'])} | "
                      f"{w['real_time']:.0f} | {b['real_time']:.0f} | "
                      f"{w['real_time'] / b['real_time']:.2f}")
        sys.stdout.flush()


IMPORT = "import_bench"


def print_import(build, large, runs, repetitions):
    print("run | size | rows | whole ms | floor ms | whole ratio | parse ms | bare read ms | "
          "parse ratio | write ms | bare insert ms | write ratio | write ratio in run | "
          "sheet bytes/row | peak MB | peak bytes/row")
    for run_number in range(1, runs + 1):
        results = run(os.path.join(build, "bench", IMPORT), large, repetitions)
        for size in [0, 1] if large else [0]:
            got = {name: results.get(f"{name}/{size}/real_time")
                   for name in ["ImportWhole", "BareScan", "BareInsert", "WorkbookParse",
                                "ImportLots"]}
            if any(b is None or b.get("error_occurred") for b in got.values()):
                print(f"{run_number} | {size} | failed")
                continue
            whole, scan, insert = (got[n]["real_time"]
                                   for n in ["ImportWhole", "BareScan", "BareInsert"])
            parse, write = got["WorkbookParse"]["real_time"], got["ImportLots"]["real_time"]
            print(f"{run_number} | {size} | {int(got['ImportWhole']['rows'])} | {whole:.0f} | "
                  f"{scan + insert:.0f} | {whole / (scan + insert):.2f} | {parse:.0f} | "
                  f"{scan:.0f} | {parse / scan:.2f} | {write:.0f} | {insert:.0f} | "
                  f"{write / insert:.2f} | {got['ImportLots']['ratio_to_bare']:.2f} | "
                  f"{got['WorkbookParse']['kept_bytes_per_row']:.0f} | "
                  f"{got['ImportWhole']['peak_MB']:.1f} | "
                  f"{got['ImportWhole']['peak_bytes_per_row']:.0f}")
        sys.stdout.flush()


def run(program, large, repetitions):
    env = dict(os.environ)
    if large:
        env["MIREVA_BENCH_LARGE"] = "1"
    args = [program, "--benchmark_format=json"]
    if repetitions > 1:
        args += [f"--benchmark_repetitions={repetitions}", "--benchmark_report_aggregates_only",
                 "--benchmark_enable_random_interleaving=true"]
    out = subprocess.run(args, env=env, check=True, capture_output=True, text=True).stdout
    results = {}
    for b in json.loads(out)["benchmarks"]:
        name = b["name"]
        if repetitions > 1:
            if b.get("aggregate_name") != "median":
                continue
            name = name[: -len("_median")]
        results[name] = b
    return results


def print_previews(build, large, runs, repetitions):
    print("run | size | preview | rows | pages | first page ms | step ms | peak MB | "
          "kept MB after closing | pages painted")
    for run_number in range(1, runs + 1):
        results = run(os.path.join(build, "bench", PREVIEW), large, repetitions)
        for name, b in sorted(results.items()):
            parts = name.split("/")
            if "page_ms" in b:  # a whole print, to a PDF file
                print(f"{run_number} | {parts[1]} | {parts[0]} | {int(b['rows'])} | "
                      f"{int(b['pages'])} | print: {b['real_time']:.0f} ms, "
                      f"{b['page_ms']:.1f} ms a page")
                continue
            print(f"{run_number} | {parts[1]} | {parts[0]} | {int(b['rows'])} | "
                  f"{int(b['pages'])} | {b['first_page_ms']:.0f} | {b['step_ms']:.1f} | "
                  f"{b['peak_MB']:.1f} | {b['kept_MB']:.1f} | {int(b['painted'])}")
        sys.stdout.flush()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--large", action="store_true")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--repetitions", type=int, default=1)
    parser.add_argument("--only")
    args = parser.parse_args()
    pairs = [p for p in PAIRS if args.only in (None, p[0])]
    if not pairs and args.only not in [PREVIEW, IMPORT] + [o[0] for o in OTHERS]:
        parser.error(f"no benchmark program {args.only}")
    if pairs:
        print_pairs(args, pairs)
    if args.only in (None, PREVIEW):
        print_previews(args.build, args.large, args.runs, args.repetitions)
    print_others(args.build, args.large, args.runs, args.repetitions, args.only)
    if args.only in (None, IMPORT):
        print_import(args.build, args.large, args.runs, args.repetitions)


def print_pairs(args, pairs):
    sizes = [0, 1] if args.large else [0]
    print("run | size | fill | rows | fill ms | bare ms | time ratio | kept MB | peak MB | "
          "peak ratio | kept bytes/row")
    for run_number in range(1, args.runs + 1):
        results = {}
        for program in sorted({p for p, _, _ in pairs}):
            results.update(run(os.path.join(args.build, "bench", program), args.large,
                               args.repetitions))
        for size in sizes:
            for _, fill, bare in pairs:
                f = results[f"{fill}/{size}/real_time"]
                b = results[f"{bare}/{size}/real_time"]
                print(f"{run_number} | {size} | {fill} | {int(f['rows'])} | {f['real_time']:.0f} | "
                      f"{b['real_time']:.0f} | {f['real_time'] / b['real_time']:.2f} | "
                      f"{f['kept_MB']:.1f} | {f['peak_MB']:.1f} | {f['peak_ratio']:.2f} | "
                      f"{f['kept_bytes_per_row']:.0f}")
        sys.stdout.flush()


if __name__ == "__main__":
    main()
