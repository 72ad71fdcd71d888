brame output
