"""A virtual display for the screen-reader tests, on the first free display number Xvfb finds."""

import os
import subprocess
import sys


def start_display(test):
    """Starts Xvfb and returns it with its display name; exits with status 2, naming the test, if it cannot."""
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            break
        number += chunk
    os.close(read)
    if not number.strip():
        xvfb.kill()
        print(f"{test}: Xvfb did not start; scripts/setup.sh installs it")
        sys.exit(2)
    return xvfb, ":" + number.decode().strip()
