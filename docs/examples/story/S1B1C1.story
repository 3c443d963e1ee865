// The guide's example chapter as a story script: the same chapter as
// docs/examples/content/chapters/S1B1C1.json (storyctl compile gives that document back).
version: 1
id: S1B1C1
about: The author's guide's example: music, a background, a character, a choice with a premium option, a toast and the chapter's end.
characters: Mira
start: Start

var playerName = "Alex" public
var musicIndex = 0
var helped = false

// The chapter starts here: its start save point, the music, the background.
== Start #29
about: The bakery before dawn; Mira asks for help.
save Start start #1
music 0 fade 1.5 into musicIndex #4
show object story_bg_bakery #5
The bakery is dark except for the glow of the ovens. #6
show Mira left neutral #7
Mira: Morning, {$playerName}! The first loaves are nearly ready. #8
sound sfx_bell volume 0.6 #9
Mira: Can you give me a hand? #10
// The line above the options is the question; it stays on screen with them.
* Roll up your sleeves -> Help #11
* [5 gems] Taste the first loaf -> Taste #12

== Help #30
save Help #2
music from musicIndex fade 0 #13
set helped = true #14
Mira (surprised): You knead like you were born to it! #15,16
toast "A baker's hands" "Mira will remember that {$playerName} helped." banner ToastBanner for 2.5 #17
-> Close #18

== Taste #31
save Taste #3
music from musicIndex fade 0 #19
The crust cracks; the inside is still steaming. #20
Mira: Well? Honest answers only. #21
-> Close #22

== Close #32
about: The shop opens and the chapter ends.
hide Mira #23
Outside, the first customers are already waiting. #24
book save S1B1 playerName, helped #25
hide dialog #26
chapter complete 1 story 1 book 1 #27
to catalog #28
