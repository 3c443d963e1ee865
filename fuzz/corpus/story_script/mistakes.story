characters: Theo
== Start
Thoe: Hi.
* Go
    -> Nowhere
if a >> 1
	@Wait duration: "x"
