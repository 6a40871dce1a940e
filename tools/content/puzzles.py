PUZZLE = {}
