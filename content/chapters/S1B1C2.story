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

== Start #228
about: The chapter's start point: the railway station before midnight.
save Start start #1
book load S1B1 #5
restore name Player stage Stage from playerName #6
restore look Player #7
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel #8
wardrobe button on #9
restore faces Player #10
music 5 loop fade 1.5 into musicIndex #11
background story_bg_station #12-20
effect Mist after 0 #241
The town clock strikes half past eleven as {$playerName} hurries into the old railway station, the sketch folded in her pocket. #21
show Player left neutral #22
Player: The last train should have come in an hour ago. Why is the platform lamp still lit? #23
A whistle answers her. Two carriages rattle in out of the dark, their windows warm and empty. #24
sound sfx_bell volume 0.4 #25
Only one passenger steps down: a woman in a long coat and a conductor's cap, a brass lantern in her hand. #26
show Wren right neutral from middle move #27
Wren: You'll be {$playerName}, then. You frown at things exactly the way she does. #28
Player (shocked): The way who does? Who are you? #29,30
Wren: Wren. I ride this line end to end, every night. I was asked to meet you before you go up to the point. #31
Player (neutral): Asked by who? #32,33
Wren (serious): By someone who doesn't want you breaking your neck on the cliff path in the dark. #34,35
Wren: The steps are half gone since the spring storms. I know which half. #36
Wren lifts her lantern. Its flame is the same warm colour as the light on the point. #37
* Walk with Wren -> WalkTogether #38
* Go on alone -> GoAlone #39

== WalkTogether #229
about: Wren comes along: she talks on the way.
set walkedWithWren = true #40
show Wren right smile #41
Player: All right. But you talk while we walk. #42
Wren: Fair enough. The path is steep, and I know every stone of it. #43
Wren: Thirty years on this line. I've seen the town from every window of this train. #44
Wren: Weddings, funerals, one very confused goat. #45
Player (happy): A goat? #46,47
Wren (smile): Don't ask. He had a ticket. I checked. #48,49
Player: Do you always work the midnight run? #50
Wren: Every night but Sundays. The last stop is the point halt, under the cliff. Hardly anyone gets off there. #51
Wren (neutral): Hardly anyone. #52,53
-> Platform #54

== GoAlone #230
about: The player goes on alone, with Wren's key.
set walkedWithWren = false #55
Player: Thank you, but I'll find my own way. I always have. #56
Wren (serious): So I hear. Then take this, at least. The door at the top sticks in the cold. #57,58
sound sfx_paper volume 0.5 #59
She presses a small iron key into {$playerName}'s palm. It is warm from her hand. #60
Player: You have a key to the lighthouse? #61
Wren (neutral): I have a key to a great many things. Goodnight, {$playerName}. #62,63
-> Platform #64

== Platform #231
about: The choice is kept in the book's save: the lighthouse remembers it.
book save S1B1 walkedWithWren, playerName #65
save Platform #2
music from musicIndex loop fade 0 #66
restore name Player stage Stage from playerName #67
restore look Player #68
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel #69
wardrobe button on #70
background story_bg_station #71-79
show Player left neutral #80
show Wren right neutral #81
Player: The letter says the lamp still turns. Nobody has lit it in twenty years. #82
Wren: Nobody the town has seen, you mean. #83
Player: Everyone says my mother ran off the winter the light went out. Everyone. #84
Wren (sad): Everyone says a lot of things, love. Most of them weren't there. #85,86
Player: Were you there? #87
Wren (neutral): I was on this platform the night of the great storm. Twenty years ago this autumn. #88,89
Wren: The whole town came down to the harbour wall with torches. Three boats didn't come home. #90
Wren: And the light on the point was dark when it mattered most. #91
Player (sad): Gran never talked about that night. Not once. #92,93
Wren is watching {$playerName} closely, as if waiting for one particular question. #94
* Let it wait -> LetItWait #95
* [8 gems] Ask who sent her -> WhoSentHer #96

== LetItWait #232
about: No question: Wren keeps her promise.
set wrenHint = false #97
Wren: Wise. The answers up there are not mine to give. #98
Wren: I made a promise a long time ago. I keep my promises, even the heavy ones. #99
-> Departure #100

== WhoSentHer #233
about: The premium reward: Wren's answer, and a clue to who wrote the letter.
set wrenHint = true #101
set clues += 1 #102
Wren (serious): I can't tell you who is up there. That's for them to tell. #103,104
Wren: But I can tell you who asked me to meet you. It was someone who keeps the harbour's books. #105
Wren: Someone who has written down every boat that came home safe, every night, for twenty years. #106
Wren (sad): Someone who keeps a photograph of a little girl in a bakery window, pinned above his desk. #107,108
show Player left shocked #109
Player: His desk? You can't mean... #110
Wren (neutral): I've said more than I should. My brother always says I talk too much. #111,112
Player: Your brother? #113
Wren (smile): Ask me again in daylight. Go on. #114,115
-> Departure #116

== Departure #234
about: The train leaves; someone else is out tonight.
save Departure #3
music from musicIndex loop fade 0 #117
restore name Player stage Stage from playerName #118
restore look Player #119
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel #120
wardrobe button on #121
background story_bg_station #122-130
show Player left neutral #131
Behind them the train sighs and pulls away, empty, into the night. #132
Player: That was the last train home. Whoever wrote to me, they weren't on it. #133
Player: Then they're already here. #134
Footsteps pound down the platform. Someone is running, and swearing, and running again. #135
show Theo right worried from middle move #136
Theo: {$playerName}! Wait! Oh, thank goodness. I thought you'd gone over the cliff. #137
Player (shocked): Theo? What are you doing here? #138,139
if theoTold == true #140
    Theo (neutral): You told me about the letter, and then you expected me to sleep? Honestly. #141,142
else #143,149
    Theo (neutral): Double glazing. You told me it was about double glazing. I found the envelope in your apron. #144,145
    Player (embarassed): You went through my apron? #146,147
    Theo: You went out at midnight without a word! Which of us is the worse sibling? #148
Theo: I'm coming with you. Someone has to hold the torch. #150
Theo is out of breath and very determined. #151
* Let Theo come along -> TheoComes #152
* Send Theo home -> TheoHome #153

== TheoComes #235
about: Theo comes up the point too.
set theoCame = true #154
Player (happy): Fine. But you're holding the torch, and you're not allowed to scream. #155,156
Theo (grin): I never scream. I make a manly yelp. #157,158
-> Path #159

== TheoHome #236
about: Theo goes home, hurt but obedient.
set theoCame = false #160
Player: Go home, Theo. Someone has to open the shop at five if I'm not back. #161
Theo (sad): You always do this. You always carry everything by yourself. #162,163
Player (sad): I know. I'm sorry. I'll tell you everything tomorrow. I promise. #164,165
Theo: You'd better. Or I'm putting salt in the sugar jar. #166
hide Theo #167
-> Path #168

== Path #237
about: The cliff path to the point.
save Path #4
music from musicIndex loop fade 0 #169
restore name Player stage Stage from playerName #170
restore look Player #171
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel #172
wardrobe button on #173
background story_bg_lighthouse #174-182
music 6 loop fade 2.0 into musicIndex #242
show Player left neutral #183
The path to the point winds up through wet gorse. The sea breathes below. #184
if walkedWithWren == true #185
    show Wren right neutral #186
    Wren: Left foot here. Not there. That stone's been loose since the wreck of the Marigold. #187
else #188,190
    Player: One step at a time. Wren said half of them are gone. She didn't say which half. #189
if theoCame == true #191,195
    show Theo middle worried #192
    Theo: Is it me, or is the wind saying words? #193
    Player: It's the wind, Theo. #194
Halfway up, {$playerName} looks back. The harbour is a handful of lights, very small. #196
effect LampFlare after 0 #243
Then, above her, the great lamp of the lighthouse wakes. Slowly. Patiently. It begins to turn. #197
vibrate #198
Player (shocked): It's lit. It's actually lit. #199,200
The beam sweeps over the sea, and out on the water a small boat turns for home. #201
* Call out to the lighthouse -> CallOut #202
* Climb on quietly -> ClimbQuiet #203

== CallOut #238
about: A shout into the wind.
Player: Hello! Whoever's up there! I got your letter! #204
The wind takes her voice and throws it out to sea. The lamp turns on, unhurried. #205
But at the very top, behind the glass, a small figure stops and looks down. #206
-> TheDoor #207

== ClimbQuiet #239
about: Silent climbing.
Player: Not yet. I want to see them before they see me. #208
{$playerName} climbs the last stretch bent low, one hand on the cold rock. #209
-> TheDoor #210

== TheDoor #240
about: At the lighthouse door; someone upstairs is humming.
show Player left neutral #211
The lighthouse door is old oak, studded with iron, salt-white at the edges. #212
if walkedWithWren == true #213
    Wren (smile): I'll wait here. This part is yours. #214,215
else #216,218
    Player: Wren's key is cold in my hand. Here goes. #217
sound sfx_bell volume 0.3 #219
From somewhere high above comes a voice, humming. #220
It is the tune Gran sang while she kneaded. The tune {$playerName} hums every morning without knowing why. #221
Player (sad): Nobody knows that song. Nobody but us. #222,223
book save S1B1 walkedWithWren, wrenHint, theoCame, clues #224
hide dialog #225
chapter complete 2 story 1 book 1 #226
to catalog #227
