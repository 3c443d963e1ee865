version: 1
id: S1B1C6
about: Chapter 6, Two Keepers: a second letter in Gran's hand, the truth about the storm told to the whole town, a light for the three lost boats, and the keeper's key handed on.
characters: Player, Mum, Theo, Silas, Wren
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
var readAloud = false
var stoodWithSilas = false
var lanterns = false
var keptKey = false
var musicIndex = 0

== Start #315
about: The chapter's start point: the bakery the morning after the festival, and the second envelope.
save Start start #1
book load S1B1 #6
restore name Player stage Stage from playerName #7
restore look Player #8
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel #9
wardrobe button on #10
restore faces Player #11
music 13 loop fade 1.5 into musicIndex #12
background story_bg_bakery #13-21
The morning after Harbour Lights, the bakery smells of cinnamon, wet coats and lamp oil. #22
show Player left neutral #23
The second envelope lies on the counter where {$playerName} dropped it. No stamp. No sender. #24
Player: It isn't wax pencil this time. It's ink. Round letters, leaning a little to the left. #25
Player (shocked): I know this hand. Every recipe card in this shop is written in it. #26,27
Player (sad): It's Gran's. #28,29
show Mum right neutral #30
Mum sits at the corner table with a cup of tea she hasn't touched, as if the bakery might vanish if she blinks. #31
Mum (surprised): Mother's hand? But she's been gone since the winter, love. #32,33
show Theo middle neutral #34
if theoTold == true #35
    Theo (worried): Another letter. That's it. I'm nailing the letterbox shut. #36,37
else #38,43
    Theo (grin): Let me guess. More double glazing? #39,40
    Player (embarassed): You are never letting that go, are you? #41,42
Mum (sad): Open it, love. Whatever she wanted to say, she's waited long enough. #44,45
Three pairs of eyes are on the envelope. #46
* Read it aloud to them -> ReadAloud #47
* Read it to yourself first -> ReadAlone #48

== ReadAloud #316
about: The letter read to Mum and Theo together.
set readAloud = true #49
set mumBond += 1 #50
Player: We read it together. No more secrets in this family. #51
sound sfx_paper volume 0.8 #52
{i}My darlings. If this has found you, the lamp is lit, your mother is home, and Wren has kept her word.{/i} #53
{i}I knew where she was. From the first winter. I climbed to her every Sunday, when the train doesn't run.{/i} #54
Mum (sad): Every Sunday. A loaf under her arm, and her knees complaining all the way up. #55,56
Theo (surprised): Gran knew? The whole time? #57,58
-> Gran #59

== ReadAlone #317
about: The letter read alone at the window first.
set readAloud = false #60
Player: Give me a minute. Just one. #61
sound sfx_paper volume 0.8 #62
{$playerName} takes the letter to the window, where the shop light has burned every night of her life. #63
{i}My darling. If this has found you, the lamp is lit, your mother is home, and Wren has kept her word.{/i} #64
{i}I knew where she was. From the first winter. I climbed to her every Sunday, when the train doesn't run.{/i} #65
Player (sad): You knew, Gran. All that time, you knew. #66,67
-> Gran #68

== Gran #318
about: The rest of Gran's letter: the light in the shop window, and what she asks of them.
save Gran #2
music from musicIndex loop fade 0 #69
restore name Player stage Stage from playerName #70
restore look Player #71
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel #72
wardrobe button on #73
background story_bg_bakery #74-82
show Player left neutral #83
show Mum right neutral #84
{i}I left the shop light on every night so she would know you were safe. Keep it burning for me.{/i} #85
{i}I gave this letter to Wren the week I fell ill, and made her promise to wait. Wren keeps her promises, even the heavy ones.{/i} #86
if sawPhoto == true #87,91
    Player: The photograph of you waving, with the harbour office stamp. Gran took it, didn't she? #88
    Mum (happy): She did, last spring. Silas printed it for her. She wanted you to have proof, one day. #89,90
{i}The town owes your mother the truth, and Silas owes it most. Stand by them both. The lamp still turns.{/i} #92
Player (shocked): The lamp still turns. It was Gran's saying, all along. Silas only borrowed it. #93,94
if readAloud == true #95
    Mum (sad): She said it to me every Sunday, at the top of the stair. Every single Sunday. #96,97
else #98,101
    Player (sad): I'll read the rest to them later. When I can do it without crying into the pastry. #99,100
-> Harbour #102

== Harbour #319
about: Sundown on the harbour wall: Silas tells the town the truth about the oil.
save Harbour #3
music from musicIndex loop fade 0 #103
restore name Player stage Stage from playerName #104
restore look Player #105
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel #106
wardrobe button on #107
background story_bg_festival #108-116
effect Mist after 0 #117
music 13 loop fade 1.5 into musicIndex #118
hide Mum #119
hide Theo #120
show Player left neutral #121
At sundown the harbour wall is crowded again under the festival's broken lanterns, but nobody has come for a race. #122
show Silas right sad #123
Silas stands on an upturned fish crate with his white cap in his hands. He has never looked so small. #124
Silas: I have something to tell this town. I should have told it twenty years ago. #125
if toldTown == true #126
    A murmur runs along the wall. They know who kept the light. They don't know why it ever went out. #127
else #128,130
    A murmur runs along the wall. Since festival night, the whole town has been asking who kept the light. #129
show Wren middle serious #131
if wrenHint == true #132
    Wren: I told you I talk too much, love. Today my brother does the talking. #133
else #134,136
    Wren: My brother. Stubborn as the tide and twice as slow. Let him say it. #135
Silas: The week of the great storm, I signed the Board's order. I stopped the oil to the point light. #137
Silas (sad): The lamp went dark because of me. Not because of her. Never because of her. #138,139
if clues >= 2 #140,142
    Player: I worked it out on festival night. Hearing him say it to the whole town is something else. #141
Silas looks down at {$playerName}, on the cobbles at the foot of the crate. #143
* Stand beside Silas -> StandBeside #144
* Let him face them alone -> FaceAlone #145

== StandBeside #320
about: The player climbs up beside him, and the town listens to them both.
set stoodWithSilas = true #146
{$playerName} steps up onto the crate beside him. It wobbles. Silas takes her elbow. #147
Player: He carried oil up that path every month for twenty years. He wrote down every night the lamp was lit. #148
if hasLogbook == true #149,151
    Player: It's all in the harbour log. I've read it. Every storm, every boat home. #150
Player: My mother blamed herself for long enough. Don't you start blaming him instead. #152
Silas (sad): Thank you, {$playerName}. I don't deserve it. #153,154
Player: No. But Gran asked me to, and I never could say no to Gran. #155
-> Families #156

== FaceAlone #321
about: Silas faces the town alone, as he wished.
set stoodWithSilas = false #157
{$playerName} stays where she is. This is his to say. #158
Silas: I let a good woman carry my shame up a hundred and twelve steps. I'll carry it down again now. #159
Old Bill pushes through the crowd. {i}I saw that light blink, the night of the autumn gale. They all said I'd been at the rum.{/i} #160
Silas (sad): You hadn't, Bill. It was her. It was always her. #161,162
-> Families #163

== Families #322
about: The three families of the lost boats, and a look for the windy evening.
hide Silas #164
hide Wren #165
show Player left neutral #166
Three families have come down to the wall today. Old Mrs Kettle, whose husband sailed the Marigold, takes {$playerName}'s hand in both of hers. #167
{i}Tell your mother to light the lamp for them tonight. For all three boats. We'll watch from the wall.{/i} #168
Player: I'll tell her. We'll light it together. #169
The wind off the point is rising again. Up on the gallery tonight, it will be wild. #170
hide dialog #171
@ShowSituationalCustomisation_Hairs #172
    SitiationalCustomizationHairPanel: SituationalHairPanel
    targetBlockGoAsIn: HairAsItIs
    character: Player
    stage: Stage
    _playerHairData: [{"IsPremium":false,"PremiumValue":0,"_playerHairData":{"_hairIndex":4},"targetBlock":"HairBraided"},{"IsPremium":true,"PremiumValue":8,"_playerHairData":{"_hairIndex":5},"targetBlock":"HairCurly"}]

== HairBraided #323
about: A braid for the gallery.
Player (happy): The braided crown. It held at midnight on the point. It'll hold tonight. #173,174
-> Dusk #175

== HairCurly #324
about: Curls for the gallery.
Player (happy): Curls. Gran always said a keeper should be seen from the sea. #176,177
-> Dusk #178

== HairAsItIs #325
about: No change.
Player: No. The lamp doesn't care what my hair does. #179
-> Dusk #180

== Dusk #326
about: Nightfall in the lamp room: the three lost boats, and the chapter's premium choice.
keep hair #181
save Dusk #4
music from musicIndex loop fade 0 #182
restore name Player stage Stage from playerName #183
restore look Player #184
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel #185
wardrobe button on #186
background story_bg_lamproom #187-195
music 14 loop fade 2.0 into musicIndex #196
show Player left neutral #197
show Mum right neutral #198
By nightfall the lamp room glows gold. The great lens waits, polished until it rings. #199
if theoCame == true #200
    show Theo middle grin #201
    Theo: A hundred and twelve steps. Still awful. Still worth it. #202
else #203,208
    show Theo middle surprised #204
    Theo: So this is it. A hundred and twelve steps. You might have warned me. #205
    Player (happy): I did warn you. You were eating. #206,207
if walkedWithWren == true #209
    Wren brought them to the point halt on the evening train, every lamp of it lit, and waits below with the engine ticking. #210
else #211,213
    They came up the cliff path on foot, the way {$playerName} ran it in the storm. Her knees still remember. #212
Mum (worried): My eyes are worst at dusk, love. I can see the flame. I can't see the wick. #214,215
Mum: Mrs Kettle wants the lamp lit for the three boats. It's a small thing to ask, after twenty years. #216
Down on the harbour wall, three families stand with the whole town behind them. #217
* Light the lamp for all three -> LampForThem #218
* [20 gems] Hang a lantern for each lost boat -> Lanterns #219

== LampForThem #327
about: The lamp is lit for the three lost boats.
set lanterns = false #220
Player: We light the whole lamp for them. All three at once. #221
Mum (sad): The Marigold. The Sea Pink. The Brothers Alba. I say their names every night. I never told anyone. #222,223
-> Lighting #224

== Lanterns #328
about: The premium reward: three lanterns on the gallery, one for each lost boat.
set lanterns = true #225
set mumBond += 1 #226
{$playerName} unpacks three ship's lanterns from Theo's rucksack, bought from the chandler that afternoon. #227
Player: One for the Marigold. One for the Sea Pink. One for the Brothers Alba. #228
Mum (surprised): You know their names. #229,230
if hasLogbook == true #231
    Player: They're in the harbour log, on the page where the ink ran. I'll never forget them now. #232
else #233,235
    Player: Mrs Kettle told me. She said nobody had said them out loud in twenty years. #234
They carry the lanterns out onto the gallery and hang them on the rail: three small lights above the great one. #236
Down on the wall, one lantern lifts in answer. Then three. Then a long bright string of them, like festival night. #237
Mum (happy): Look. They're answering. The whole town is answering. #238,239
effect Sparkles after 0 #240
toast "Three lights on the gallery" "The town answered for the Marigold, the Sea Pink and the Brothers Alba." banner ToastBanner for 2.5 #241
-> Lighting #242

== Lighting #329
about: The keeper's key: who keeps the lamp from now on.
save Lighting #5
music from musicIndex loop fade 0 #243
restore name Player stage Stage from playerName #244
restore look Player #245
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel #246
wardrobe button on #247
background story_bg_lamproom #248-256
show Player left neutral #257
show Mum right neutral #258
Mum takes a big iron key from her apron, on a loop of tarred string: the key of the lamp room. #259
Mum: The Board wants two keepers. Pike wrote it down, so it must be true. #260
Mum (sad): My eyes won't mend, love. But they're good enough to watch a light from a bakery window. #261,262
if litTheLamp == true #263
    Player: Crank. Wick trimmed square. Valve a quarter turn. You taught me on the very first night. #264
else #265,267
    Player: Crank, wick, valve. I learned it in a storm. I can learn it properly now. #266
Mum holds the key out on her open palm. #268
* Take the keeper's key -> TakeKey #269
* Share it between you -> ShareKey #270

== TakeKey #330
about: The player becomes the keeper, and Mum goes home.
set keptKey = true #271
Player: I'll take it. Go home, Mum. Your room over the shop has waited twenty years. #272
Mum (happy): Home. Oh, love. I've forgotten what a bed with no draught feels like. #273,274
Theo (grin): And I'll carry the oil. Someone in this family has to have muscles. #275,276
-> Ending #277

== ShareKey #331
about: Two keepers: the key shared.
set keptKey = false #278
Player: Keep it with me. It can hang on the nail by the shop door, and whoever's turn it is takes it up the hill. #279
Mum (happy): Two keepers, then. Just as Pike said. #280,281
-> Ending #282

== Ending #332
about: The lamp is lit by the new keeper; the book's last scene.
show Player left neutral #283
effect LampFlare after 0 #284
{$playerName} leans into the crank. The clockwork catches, and the flame leaps up white and clear. #285
sound sfx_bell volume 0.5 #286
The beam sweeps out over the harbour wall, over three families and a whole town with their faces turned to the point. #287
if lanterns == true #288,290
    Above it, on the gallery rail, three small lanterns burn for three boats that never came home. #289
if mumBond >= 3 #291
    Mum (happy): Gran would be so proud of you. I'm proud of you. I'm just... proud. #292,293
else #294,297
    Mum (sad): There. Now I can stop counting the turns. #295,296
if stoodWithSilas == true #298
    Far below, on the harbour office step, Silas lifts his white cap to the light. {$playerName} waves back. #299
else #300,302
    Far below, a lone figure in a white cap stands on the harbour office step, watching the light. #301
if keptKey == true #303
    The iron key hangs at {$playerName}'s belt now, still warm from Mum's hand. #304
else #305,307
    The iron key goes home to the nail by the shop door, to wait for whoever's turn it is. #306
That night, and every night after, two people climb the hundred and twelve steps to wind the lamp. #308
And in the bakery window on Quay Street, the light stays on until morning. #309
Player: The lamp still turns. And so do we. #310
book save S1B1 mumBond #311
hide dialog #312
chapter complete 6 story 1 book 1 #313
to catalog #314
