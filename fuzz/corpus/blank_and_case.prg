  X := 1 ;
	x + X ; "KeepCase"