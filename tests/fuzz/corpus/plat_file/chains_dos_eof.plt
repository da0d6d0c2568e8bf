N1230E2.50
S7745E3.125
N8800W4.0
garbage after the mark