import buttons, misc, panels, levels, bgs, celebrate
for m in (buttons, misc, panels, levels, bgs, celebrate):
    m.build()
