#!/usr/bin/env python3
"""Drives quindle-sim through its standard input: in Stage 1, wherever the random draw
hid the phone, it opens the hiding places one by one, reading the room's tree after
each, until the phone shows, and then taps it.

usage: find_phone.py QUINDLE_SIM [SIM OPTIONS...]
"""
import json
import subprocess
import sys

HIDING_PLACES = ("images/stage/stage1/stage1_sofa_ef1.png", "images/stage/stage1/stage1_drawer.png")
PHONES = ("images/stage/stage1/stage1_phone1.png", "images/stage/stage1/stage1_phone2.png")

sim = subprocess.Popen([sys.argv[1], "--start", "stage:1", *sys.argv[2:], "-"],
                       stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)


def send(line):
    sim.stdin.write(line + "\n")
    sim.stdin.flush()


def tree():
    """The running scene's nodes, read from a dump: the trace up to it is skipped."""
    send("dump")
    for out in sim.stdout:
        if out.startswith("dump "):
            pending, nodes = [json.loads(out[5:])], []
            while pending:
                node = pending.pop()
                nodes.append(node)
                pending.extend(node["children"])
            return nodes
    sys.exit("the simulator ended before the dump")


def centre(node):
    x, y, w, h = node["box"]
    return f"{x + w / 2} {y + h / 2}"


def phone_shown():
    return next((n for n in tree() if n["image"] in PHONES and n["visible"]), None)


send("wait 1.8")  # the banner, then the room fades in
places = [n for n in tree() if n["image"] in HIDING_PLACES]
opened = 0
while not (phone := phone_shown()) and opened < len(places):
    send("tap " + centre(places[opened]))
    opened += 1
if not phone:
    sys.exit("the phone is nowhere")
send("tap " + centre(phone))
send("wait 1.6")
cleared = any(n["text"] == "성공!" for n in tree())
sim.stdin.close()
sim.wait()
print(f"the phone showed after {opened} of {len(places)} hiding places")
sys.exit(0 if cleared and sim.returncode == 0 else "no clear")
