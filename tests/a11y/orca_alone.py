#!/usr/bin/python3
# Starts Orca for one test run without touching any other run's Orca. The stock launcher names its process
# "orca" and, with --replace, kills every process of that name of this user (without it, it refuses to
# start beside one): two runs at once, as ctest -j or two checkouts on one machine make them, would end
# each other. Here the launcher's own main() runs with its process left unnamed and no other Orca sought.
#
#   orca_alone.py [orca's options]
import runpy
import sys

launcher = runpy.run_path("/usr/bin/orca", run_name="orca_launcher")
launcher["main"].__globals__["setProcessName"] = lambda name: True
launcher["main"].__globals__["otherOrcas"] = lambda: []
sys.argv[0] = "/usr/bin/orca"
sys.exit(launcher["main"]())
