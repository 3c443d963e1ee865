version: 1
id: S1B1C1
about: Chapter 1, The Letter: the baker opens Gran's old bakery on a rainy morning, and a letter with no sender comes under the door.
characters: Player, Theo, Silas
backgrounds: story_bg_bakery, story_bg_harbour, story_bg_lighthouse, story_bg_station, story_bg_lamproom, story_bg_office, story_bg_townhall, story_bg_storm, story_bg_festival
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

== Start #281
about: The chapter's start point: the bakery before opening, and the mirror by the door.
save Start start #1
music 3 loop fade 1.5 into musicIndex #6
background story_bg_bakery #7-15
effect Rain after 0 #300
Rain drummed on the bakery windows before the ovens were even warm. #16
Before the first loaf goes in, there is the old mirror by the door, and the baker looking back from it. #17
hide dialog #18
-> Mirror #19

== Mirror #282
about: The first customisation: skin tone, hair, outfit.
customise tone Player stage Stage name playerName panel BodyTonePanel #20
customise hair Player stage Stage name playerName panel HairPanel #21
customise outfit Player stage Stage name playerName panel OutfitPanel #22
-> MirrorCheck #23

== MirrorCheck #283
about: One last look: confirm it, or start the look again.
customise check again Mirror then Name #24

== Name #284
about: The look is done; the player names the baker.
invoke Stage CharacterCustomisationDone #25
@GetCharacterName #26
    character: Player
    stringVariable: playerName
    inputParent: NamePanel
    _backHairImage: NamePanelBackHair
    _frontHairImage: NamePanelFrontHair
    _faceImage: NamePanelFace
    _lowerBodyImage: NamePanelBody
    _outfitImage: NamePanelOutfit
keep outfit #27
book save S1B1 playerName #28
-> Bakery #29

== Bakery #285
about: The morning goes on with the player's own look and name; Theo brings the letter.
save Bakery #3
music from musicIndex loop fade 0 #30
restore name Player stage Stage from playerName #31
restore look Player #32
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel #33
wardrobe button on #34
background story_bg_bakery #35-43
show Player left neutral #44
Player: Another grey morning. At least the bread won't mind. #45
Gran's bakery has stood on Quay Street for fifty years. This is its first spring without her. #46
Flour on the counter, the radio low, the first trays of rolls rising under their cloths. #47
Player: Gran used to say the dough knows when you're sad. It sulks and won't rise. #48
Player (happy): Come on, you lot. Up you get. Somebody has to feed this town. #49,50
Out past the rooftops, the old lighthouse stands dark on the point, as it has for twenty years. #51
Player (neutral): Twenty years dark. Mum left the same winter. I was six. #52,53
The shop bell jangles. A gust of rain blows in, and with it a very wet young man. #54
sound sfx_bell volume 0.6 #55
show Theo right grin from middle move #56
Theo: Morning, boss! The rain's coming in sideways. I nearly lost the van. #57
Player (happy): Theo. You're dripping on my clean floor. #58,59
Theo: I'm your only delivery driver and your only brother. Be nice to me. #60
Theo (neutral): {$playerName}! This was wedged under the door. No stamp, no sender. #61,62
Player (shocked): It's soaked through... and yet my name on it hasn't run at all. #63,64
Theo: Someone wrote it in wax pencil. Like the fishermen use on their crates. #65
What should {$playerName} do with the letter? #66
* Open it right away -> OpenNow #67
* Wait until Theo leaves -> WaitAlone #68

== OpenNow #286
about: Opened together: Theo knows about the letter from the start.
set theoTold = true #69
show Theo right grin #70
Theo: Go on then. I'm dying to know who writes letters anymore. #71
sound sfx_paper volume 0.8 #72
Player (neutral): There's a drawing inside. Pencil. #73,74
Player (shocked): It's the old lighthouse. And one line: {i}The lamp still turns. Come at midnight.{/i} #75,76
Theo (surprised): Midnight? At the point? That's either romantic or very creepy. #77,78
Player: Nobody has lit that lamp since we were small. You know that. #79
Theo (neutral): I know what everyone says. Old Bill swears he saw it blink, the night of the autumn gale. #80,81
Theo: Everyone said Old Bill had been at the rum. #82
-> Sketch #83

== WaitAlone #287
about: Opened alone: Theo is sent off on his rounds.
set theoTold = false #84
Player: Later. Don't you have deliveries, little brother? #85
Theo (grin): Fine. But I want the whole story at lunch. #86,87
Theo: And if it's a love letter, I'm telling the whole harbour. #88
hide Theo #89
sound sfx_bell volume 0.5 #90
The bell again, the van coughing into life, and then only the rain. #91
sound sfx_paper volume 0.8 #92
Alone, {$playerName} slits the envelope open with a butter knife. #93
Player (shocked): A pencil sketch of the old lighthouse. And a single line: {i}The lamp still turns. Come at midnight.{/i} #94,95
Player (neutral): Whoever drew this has stood on that point. Every crooked stone is right. #96,97
-> Sketch #98

== Sketch #288
about: The letter itself: something more is tucked behind the sketch.
save Sketch #2
music from musicIndex loop fade 0 #99
restore name Player stage Stage from playerName #100
restore look Player #101
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel #102
wardrobe button on #103
background story_bg_bakery #104-112
show Player left neutral #113
Player: Nobody has lit that lamp in twenty years. #114
Player: The paper smells of something. Not the sea. Lamp oil? #115
Something stiff is tucked behind the sketch, pressed flat. #116
* Leave it for now -> LeaveIt #117
* [5 gems] Look closer -> Photograph #118

== LeaveIt #289
about: The photograph stays in the envelope, unseen.
set sawPhoto = false #119
Player: Not now. The rolls will burn, and the whole street will smell it. #120
{$playerName} slides the envelope into her apron pocket, next to her heart, and tries not to think about it. #121
-> Customers #122

== Photograph #290
about: The premium reward: a photograph of Mum at the lighthouse, taken last spring.
set sawPhoto = true #123
set clues += 1 #124
show Player left shocked #125
sound sfx_paper volume 0.8 #126
Player: A photograph of Mum, waving from the top of the lighthouse. It's dated {b}last spring{/b}. #127
Player: Older. Her hair gone grey at the front. But it's her. It's really her. #128
Player (sad): Last spring. Gran was still alive last spring. #129,130
Player: She was here. All this time, she was right here. #131
There is a smudge of blue ink on the back too: half a rubber stamp. {i}...RBOUR OFF...{/i} #132
Player (neutral): Harbour office? Why would the harbour office have a photo of my mother? #133,134
-> Customers #135

== Customers #291
about: The working day: Silas the harbourmaster comes in for his loaf.
save Customers #4
music from musicIndex loop fade 0 #136
restore name Player stage Stage from playerName #137
restore look Player #138
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel #139
wardrobe button on #140
background story_bg_bakery #141-149
music 3 loop fade 1.5 into musicIndex #150
hide Theo #151
show Player left neutral #152
By nine the rain has eased, and the queue is out of the door. #153
Fishermen for their pies. Mrs Alder for her seeded loaf. The schoolchildren for anything with jam. #154
sound sfx_bell volume 0.5 #155
show Silas right neutral #156
Last of all comes Silas, the harbourmaster, his white cap dark with rain. #157
Silas: The usual, please. One brown, and whatever's burnt. I like the burnt ones. #158
Player (happy): We don't burn anything here, Silas. We caramelise. #159,160
Silas (smile): Your gran said that very same thing, every morning for thirty years. #161,162
His eyes fall on the sketch on the counter. His smile goes still. #163
Silas (neutral): Where did you get that? #164,165
Player (neutral): It came under the door this morning. No name on it. #166,167
Silas is staring at the drawing of the lighthouse. #168
* Ask Silas about the lighthouse -> AskSilas #169
* Keep the letter to yourself -> KeepQuiet #170

== AskSilas #292
about: Asking Silas: he says more than he means to.
Player: You know that lighthouse better than anyone. Is it true it still works? #171
Silas (stern): That light has been dark for twenty years. Best it stays that way. #172,173
Silas: And don't you go up there at night. The path is rotten, and the tide comes in fast. #174
Player: I never said anything about going at night. #175
Silas (surprised): ...No. No, you didn't. #176,177
set clues += 1 #178
Silas (neutral): The board means to pull it down at the end of the summer anyway. It's all decided. #179,180
Silas: Good day, {$playerName}. Mind the ovens. #181
hide Silas #182
Player (neutral): He knew. He read "midnight" in my face before I said a word. #183,184
-> Closing #185

== KeepQuiet #293
about: Keeping quiet: Silas leaves, and the question stays with him.
Player: Just a drawing. Some tourist's idea of a joke, probably. #186
Silas (neutral): Probably. #187,188
He pays, takes his loaf, and stops at the door with his hand on the latch. #189
Silas: Your mother used to bring me bread, you know. Before. #190
Player: Before what? #191
Silas (sad): Before the light went out. Good day, {$playerName}. #192,193
hide Silas #194
Player: He hasn't said a word about Mum in twenty years. Why today? #195
-> Closing #196

== Closing #294
about: Evening at the bakery, and the decision to go.
background story_bg_bakery #197-205
show Player left neutral #206
The day goes the way bakery days go: flour, heat, coins, crumbs. #207
if theoTold == true #208
    show Theo right neutral #209
    Theo: So. Midnight. Are you actually going? #210
    Player: I have to. Someone wants me to see something. #211
    Theo (worried): Someone who slides letters under doors and won't sign them. #212,213
    Theo: Take your phone. And a torch. And maybe a big stick. #214
    Player (happy): I'll be fine, Theo. #215,216
    hide Theo #217
else #218,221
    Theo asks about the letter at lunch. {$playerName} tells him it was an advert for double glazing. #219
    Player: He didn't believe me. He never does. But he let it go. #220
When the last tray is washed, {$playerName} turns off the lights and stands in the dark shop. #222
Player: Midnight. Whoever you are, you'd better be worth it. #223
-> Midnight #224

== Midnight #295
about: The harbour at night: the light on the point, and a look for the windy walk.
save Midnight #5
music from musicIndex loop fade 0 #225
restore name Player stage Stage from playerName #226
restore look Player #227
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel #228
wardrobe button on #229
background story_bg_harbour #230-238
effect Mist after 0 #301
music 4 loop fade 1.5 into musicIndex #239
show Player middle neutral #240
sound sfx_bell #241
That night the rain stops. The town clock strikes a quarter past eleven. #242
Far out on the point, a light blinks once, then twice. #243
effect LampFlare after 0 #302
Player (shocked): There. Did I see that? The lamp... #244,245
Player (neutral): The wind off the point will be wild. Maybe I should do something about my hair. #246,247
hide dialog #248
@ShowSituationalCustomisation_Hairs #249
    SitiationalCustomizationHairPanel: SituationalHairPanel
    targetBlockGoAsIn: HairAsItIs
    character: Player
    stage: Stage
    _playerHairData: [{"IsPremium":false,"PremiumValue":0,"_playerHairData":{"_hairIndex":4},"targetBlock":"HairBraided"},{"IsPremium":true,"PremiumValue":8,"_playerHairData":{"_hairIndex":5},"targetBlock":"HairCurly"}]

== HairBraided #296
about: A braid for the wind.
Player (happy): A braided crown. Let the wind try its worst. #250,251
-> ToThePoint #252

== HairCurly #297
about: Curls for the wind.
Player (happy): Curls it is. If the sea wants them, it can come and get them. #253,254
-> ToThePoint #255

== HairAsItIs #298
about: No change.
Player: No. I'll go as I am. #256
-> ToThePoint #257

== ToThePoint #299
about: Out along the harbour wall; the chapter ends at the station.
keep hair #258
show Player middle neutral #259
{$playerName} walks the harbour wall in the dark. The boats knock softly at their moorings. #260
The quickest way to the point is past the old railway station, then up the cliff path. #261
Player: Midnight, then. Whoever you are, I'll be there. #262
But as she reaches the station, she stops. #263
background story_bg_station #264-272
sound sfx_bell volume 0.5 #273
The platform lamp is lit. And somewhere out in the dark, a train whistle answers the town clock. #274
Player (shocked): The last train came in hours ago. Who's on that one? #275,276
book save S1B1 playerName, sawPhoto, theoTold, clues #277
hide dialog #278
chapter complete 1 story 1 book 1 #279
to catalog #280
