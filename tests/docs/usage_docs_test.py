#!/usr/bin/env python3
# The man pages and the command-line reference against what the programs' own --help prints: every verb of
# varlo-cgt with each of its options in one synopsis line, every option of the host.
#   usage_docs_test.py HOST VARLO_CGT VARLO_1 VARLO_CGT_1 COMMAND_LINE_MD
import re
import subprocess
import sys

host, cgt, host_man, cgt_man, reference = sys.argv[1:6]
failures = []


def fail(where, what):
    failures.append(f"{where}: {what}")


def options(text):
    return sorted(set(re.findall(r"(?<![\w-])--?[a-z][a-z-]*", text)))


def man_synopses(path):
    """The SYNOPSIS section of a man page as plain lines, one a synopsis (split at .br)."""
    text = open(path, encoding="utf-8").read().replace("\\-", "-").replace("\\&", "")
    section = re.search(r"^\.SH SYNOPSIS\n(.*?)^\.SH ", text, re.S | re.M)
    if not section:
        fail(path, "no SYNOPSIS section")
        return [], text
    words = []
    for line in section.group(1).splitlines():
        line = re.sub(r"^\.(B|I|RB|IR|BR|BI|IB|RI)\s+", "", line)
        words.append(line.replace('"', " "))
    return [" ".join(s.split()) for s in " ".join(words).split(".br")], text


def markdown_lines(path):
    text = open(path, encoding="utf-8").read()
    return [" ".join(line.replace("`", " ").split()) for line in text.splitlines()], text


# varlo-cgt: its usage names each verb at the start of a line, its options on that line.
usage = subprocess.run([cgt, "--help"], capture_output=True, text=True)
if usage.returncode != 0:
    fail("varlo-cgt --help", f"exit {usage.returncode}")
verbs = {}
for line in (usage.stdout + usage.stderr).splitlines():
    m = re.match(r"^  ([a-z]+)\b(.*)$", line)
    if m:
        synopsis = re.split(r"\s{3,}", m.group(2).strip())[0]
        verbs[m.group(1)] = [o for o in options(synopsis) if o != "-"]
if len(verbs) < 2:
    fail("varlo-cgt --help", "no verbs found in: " + usage.stderr)

for path, read in ((cgt_man, man_synopses), (reference, markdown_lines)):
    lines, whole = read(path)
    for verb, opts in verbs.items():
        if verb == "help":
            if not re.search(r"varlo-cgt help\b", whole.replace("\\-", "-")):
                fail(path, "no help verb")
            continue
        found = [l for l in lines if re.search(rf"varlo-cgt {verb}\b", l)]
        if not found:
            fail(path, f"no synopsis of varlo-cgt {verb}")
            continue
        for opt in opts:
            if not any(opt in options(l) for l in found):
                fail(path, f"varlo-cgt {verb}: no {opt}")

# The host: every option its --help lists.
usage = subprocess.run([host, "--help"], capture_output=True, text=True)
if usage.returncode != 0 or not usage.stdout.startswith("Usage: varlo "):
    fail("varlo --help", f"exit {usage.returncode}: {usage.stdout[:80]}")
host_opts = [o for o in options(usage.stdout) if o not in ("-h",)]
for path in (host_man, reference):
    text = open(path, encoding="utf-8").read().replace("\\-", "-")
    have = options(text)
    for opt in host_opts:
        if opt not in have:
            fail(path, f"varlo: no {opt}")
# Options the programs no longer take must not be documented as theirs.
for path in (host_man,):
    text = open(path, encoding="utf-8").read().replace("\\-", "-")
    for opt in options(text):
        if opt.startswith("--") and opt not in host_opts:
            fail(path, f"documents {opt}, which varlo --help does not list")

for f in failures:
    print("FAIL:", f)
print(f"{len(verbs)} verbs, {len(host_opts)} host options, {len(failures)} failures")
sys.exit(1 if failures else 0)
