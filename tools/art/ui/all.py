import buttons, misc, panels, levels, bgs
for m in (buttons, misc, panels, levels, bgs):
    m.build()
