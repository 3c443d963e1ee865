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
== Start
about: The bakery before dawn; Mira asks for help.
save Start start #1
music 0 fade 1.5 into musicIndex
show object story_bg_bakery
The bakery is dark except for the glow of the ovens.
show Mira left neutral
Mira: Morning, {$playerName}! The first loaves are nearly ready.
sound sfx_bell volume 0.6
Mira: Can you give me a hand?
// The line above the options is the question; it stays on screen with them.
* Roll up your sleeves -> Help
* [5 gems] Taste the first loaf -> Taste

== Help
save Help #2
music from musicIndex fade 0
set helped = true
Mira (surprised): You knead like you were born to it!
toast "A baker's hands" "Mira will remember that {$playerName} helped." banner ToastBanner for 2.5
-> Close

== Taste
save Taste #3
music from musicIndex fade 0
The crust cracks; the inside is still steaming.
Mira: Well? Honest answers only.
-> Close

== Close
about: The shop opens and the chapter ends.
hide Mira
Outside, the first customers are already waiting.
book save S1B1 playerName, helped
hide dialog
chapter complete 1 story 1 book 1
to catalog
