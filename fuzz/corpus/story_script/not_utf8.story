version: 1
id: S1B1C2
about: Chapter 2, The Station: on her way to the point at midnight, the baker meets the only passenger of the last train, and finds she is not the only one out tonight.
characters: Player, Wren, Theo
backgrounds: story_bg_bakery, story_bg_harbour, story_bg_station, story_bg_lighthouse, story_bg_lamproom, story_bg_office, story_bg_townhall, story_bg_storm, story_bg_festival
start: Start

var playerName = "Mira" public
var sawPhoto = false
var theoTold = false
var walkedWithWren = false
var wrenHint = false
var theoCame = false
var mumBond = 0
var litTheLamp = false
var hasLogbook = false
var toldTown = false
var clues = 0
var musicIndex = 0

== Start
about: The chapter's start point: the railway station before midnight.
save Start id 1 start
book load S1B1
restore name Player stage Stage from playerName
restore look Player
wardrobe Player stage Stage hair _verarchingHairPanel outfit OverarchingOutfitPanel
wardrobe button on
restore faces Player
music 1 loop fade 1.5 into musicIndex
background story_bg_station
The town clock strikes half past eleven as {$playerName} hurries into the old railway station, the sketch folded in her pocket.
show Player left neutral
Player: The last train should have come in an hour ago. Why is the platform lamp still lit?
A whistle answers her. Two carriages rattle in out ohe cold.
sound sfx_paper volume 0.5
She presses a small iron key into {$playerName}'s palm. It is warm from her hand.
Player: You have a key to the lighthouse?
Wren (neutral): I have a key to a great many things. Goodnight, {$playerName}.
-> Platform

== Platform
about: The choice is kept in the book's save: the lighthouse remembers it.
book save S1B1 walkedWithWren, playerName
save Platform id 2
music from musicIndex loop fade 0
restore name Player stage Stage from playerName
restore look Player
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel
wardrobe button on
background story_bg_station
show Player left neutral
show Wren right neutral
Player: The letter says the lamp still turns. Nobody has lit it in twenty years.
Wren: Nobody the town has seen, you mean.
Player: Everyone says my mther ran offäÿÿÿ the winter the light went out. Everyone.
Wren (sad): Everyone says a lot of things, love. Most of them weren't there.
Player: Were you there?
Wren (neutral): I was on this platform the night of the great storm. Twenty years ago this a