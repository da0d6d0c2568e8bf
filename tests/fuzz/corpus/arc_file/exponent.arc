1.5E3
second line
