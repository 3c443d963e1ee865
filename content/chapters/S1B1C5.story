version: 1
id: S1B1C5
about: Chapter 5, Harbour Lights: festival night, a storm, a lamp that must burn, and the truth about the letter.
characters: Player, Theo, Wren, Mum, Silas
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

== Start #300
about: The chapter's start point: the harbour on festival evening, and a dress for the night.
save Start start #1
book load S1B1 #6
restore name Player stage Stage from playerName #7
restore look Player #8
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel #9
wardrobe button on #10
restore faces Player #11
music 12 loop fade 1.5 into musicIndex #12
background story_bg_festival #13-21
Festival night. Lanterns hang over the water in long bright strings, and the whole town is on the harbour wall. #22
show Player left neutral #23
show Theo right grin #24
Theo: Last call for the race! I'm crewing on the Skylark, and we are going to win. #25
Player (happy): You're going to be seasick, is what you're going to be. #26,27
Theo: Seasick and victorious. Are you dressing up? Everyone dresses up for Harbour Lights. #28
hide Theo #29
hide dialog #30
@ShowSituationalCustomisation_Outfits #31
    SitiationalCustomizationOutFitPanel: SituationalOutfitPanel
    targetBlockGoAsIn: DressAsItIs
    character: Player
    stage: Stage
    _playerOutFitData: [{"IsPremium":false,"PremiumValue":0,"_playerOutFitData":{"_outfitIndex":1},"targetBlock":"DressSummer"},{"IsPremium":true,"PremiumValue":8,"_playerOutFitData":{"_outfitIndex":3},"targetBlock":"DressGown"}]

== DressSummer #301
about: The summer dress.
Player (happy): The summer dress. Gran bought it for me the last festival she saw. #32,33
-> Festival #34

== DressGown #302
about: The evening gown.
Player (happy): The gown. If the whole town's watching the light tonight, they can watch me too. #35,36
-> Festival #37

== DressAsItIs #303
about: No change.
Player: No. I might have to run tonight. #38
-> Festival #39

== Festival #304
about: The festival, and the storm breaking over it.
keep outfit #40
save Festival #2
music from musicIndex loop fade 0 #41
restore name Player stage Stage from playerName #42
restore look Player #43
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel #44
wardrobe button on #45
background story_bg_festival #46-54
show Player left neutral #55
The fleet goes out at eight, twenty small boats with lanterns at their masts, racing for the buoy and back. #56
show Wren right neutral #57
Wren: Pike's on the harbour wall with her folder. She's looking at the point every two minutes. #58
Player: And the lamp? #59
Wren (serious): Nothing yet. Your mother lights it at nine. She's never once been late. #60,61
At half past eight, the first drops fall. At quarter to nine, the wind turns and the sea goes white. #62
sound sfx_bell #63
background story_bg_storm #64-72
effect Rain after 0 #317
music 11 loop fade 1.5 into musicIndex #73
vibrate #74
effect Flash after 0 #318
The storm comes in all at once, the way the old storms did. Lanterns swing and snap. People run for cover. #75
Player (shocked): The boats. The boats are still out there! #76,77
Wren (surprised): And the point is dark. {$playerName}, the point is dark! #78,79
Nine o'clock strikes. The lighthouse stays black against the storm. #80
* Run for the cliff path -> RunPath #81
* Take Wren's night train -> NightTrain #82

== RunPath #305
about: On foot up the cliff path, in the storm.
set walkedWithWren = false #83
{$playerName} runs. Along the harbour wall, past the station, up the cliff path, with the rain like gravel in her face. #84
Player: Left foot here. Not there. Wren said. Which half, which half... #85
She falls once, hard, and gets up again with her knees bleeding. #86
-> LampRoom #87

== NightTrain #306
about: By Wren's train to the point halt.
set walkedWithWren = true #88
Wren (serious): Come on! The engine's still warm. I'll have you at the point halt in four minutes. #89,90
sound sfx_bell volume 0.6 #91
The little train screams through the storm with every lamp blazing, Wren at the controls, {$playerName} clinging to the rail. #92
Wren: Hold on to something! This is not regulation! #93
At the point halt, Wren stays with the train. {$playerName} runs the last stretch alone. #94
-> LampRoom #95

== LampRoom #307
about: The dark lamp room: Mum cannot light it.
save LampRoom #3
music from musicIndex loop fade 0 #96
restore name Player stage Stage from playerName #97
restore look Player #98
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel #99
wardrobe button on #100
background story_bg_lamproom #101-109
effect Rain after 0 #319
music 11 loop fade 1.5 into musicIndex #110
hide Wren #111
show Player left neutral #112
The lamp room is dark and freezing. The glass is streaming. The great lens is still. #113
show Mum right worried #114
Mum: {$playerName}? Is that you? I can't see it, love. I can't see the wick. My eyes... #115
Mum (sad): I've tried three times. I've burnt my fingers. I can't do it. Not tonight. #116,117
Player: Then I will. #118
if litTheLamp == true #119
    Player: Crank first. Wick trimmed square, never slanted. Valve a quarter turn. Gently. #120
    Mum (happy): You remembered. You remembered all of it. #121,122
else #123,127
    Mum (worried): The crank first. Then the wick. Trim it square. Then the valve, a quarter turn. #124,125
    Player: Crank. Wick. Valve. Square. Quarter. I've got it. #126
{$playerName} leans into the crank until her arms burn. The clockwork catches. The lens begins to turn. #128
sound sfx_bell volume 0.5 #129
effect LampFlare after 0 #320
The flame leaps up white. The beam goes out over the storm, over the rocks, over the twenty little boats. #130
But the glass outside is thick with salt, and the light comes through it dim and smeared. #131
Mum (worried): The gallery glass. It needs clearing, or they'll never see it through this. #132,133
Outside, the gallery rail shakes in the wind. #134
* Stay with Mum at the lens -> StayInside #135
* [15 gems] Climb out on the gallery -> Gallery #136

== StayInside #308
about: Keeping the flame steady inside.
Player: I'm not leaving you. We'll keep the flame as high as it goes. #137
Mum: Higher, then. Open the valve all the way. Just this once. #138
The flame roars. Even through the salt, the beam is a blade of light across the sea. #139
-> Fleet #140

== Gallery #309
about: The premium reward: the gallery in the storm.
set mumBond += 1 #141
Player: Hold the flame. I'm going out. #142
Mum (worried): {$playerName}, no! #143,144
The gallery door bangs open in the wind. {$playerName} clips her belt to the rail and wipes the great windows with her sleeves. #145
vibrate #146
One pane. Two. Five. The salt comes away in long grey streaks. #147
effect Sparkles after 0 #321
And the light pours out clean and white, so bright that down in the harbour the whole crowd gasps. #148
toast "The light is clear" "Every boat on the water can see the point." banner ToastBanner for 2.5 #149
Player (happy): They can see it! They can see it from the harbour! #150,151
Mum (happy): That's my girl. That's Gran's girl. #152,153
-> Fleet #154

== Fleet #310
about: The boats come home.
save Fleet #4
music from musicIndex loop fade 0 #155
restore name Player stage Stage from playerName #156
restore look Player #157
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel #158
wardrobe button on #159
background story_bg_lamproom #160-168
music 12 loop fade 2.0 into musicIndex #169
show Player left neutral #170
show Mum right neutral #171
One by one, the little lanterns out on the water turn towards the light. #172
One by one, they round the point, away from the rocks, into the harbour. #173
Player: Eighteen. Nineteen... Where's the Skylark? Where's Theo? #174
Mum (worried): There. Look. The last one, coming round now. #175,176
The Skylark comes home last, her mast snapped, her crew bailing with buckets, and every one of them cheering. #177
Player (sad): He's safe. He's safe. #178,179
Mum (sad): Every boat. Every single boat. Like it should have been twenty years ago. #180,181
sound sfx_bell volume 0.5 #182
Footsteps on the stair. Someone heavy, climbing slowly, breathing hard. #183
show Silas middle sad #184
Silas: I saw the light from the harbour office. I came as fast as I could. Is everyone... #185
Mum (surprised): Silas. You climbed the stair. You haven't climbed it in twenty years. #186,187
if clues >= 2 #188
    Player (neutral): You wrote the letter, Silas. I know you did. #189,190
    * Tell him what you know -> Accuse #191
    * Let him tell it himself -> LetHimSpeak #192
else #193,197
    Silas stands in the doorway, dripping, with his cap in his hands. #194
    * Ask him why he came -> LetHimSpeak #195
    * Ask him about the letter -> Accuse #196

== Accuse #311
about: The player puts the pieces together.
Player: The sketch is drawn just like the charts on your office wall. And the paper smelt of lamp oil. #198
if sawPhoto == true #199,201
    Player: The photograph of Mum had the harbour office stamp on the back. #200
if hasLogbook == true #202,204
    Player: And the log. Every storm night, for twenty years, in your hand. #203
if wrenHint == true #205,207
    Player: And Wren, your sister, waiting at the station because you asked her to. #206
Player: You sent me that letter. Why? #208
Silas (sad): Because I'm the reason the lamp went dark. #209,210
-> Truth #211

== LetHimSpeak #312
about: Silas tells it in his own time.
Silas (sad): I need to say something. I should have said it twenty years ago. #212,213
Silas: The letter under your door. The sketch. That was me. #214
Player (shocked): You? #215,216
Silas: Because I'm the reason the lamp went dark. #217
-> Truth #218

== Truth #313
about: The book's answer: the oil was cut off, and Silas wrote the letter.
show Silas middle sad #219
Silas: The week of the great storm, the Board ordered the lamp shut for a trial of the new buoy. I signed the order. I stopped the oil. #220
Silas: The buoy failed. The lamp had nothing in it to burn. Your mother was never to blame. #221
Mum (surprised): It was empty? The night I came back, it was empty? #222,223
Silas: It was empty before you ever left it. I was young and afraid, and when you blamed yourself, I let you. #224
Silas: I've carried oil up this path every month since. I've written down every night you kept the light. #225
Silas: But your eyes are going, and the Board was coming, and you'd never ask for help. So I asked for you. #226
Silas (sad): I wrote to the one person I knew would come. #227,228
For a long time there is only the storm, and the turning of the lamp. #229
if mumBond >= 2 #230
    Mum (sad): Twenty years, Silas. Twenty years I could have been at home with my children. #231,232
    Mum: But I've had my daughter back for three days, and that's because of you too. #233
    Mum (happy): Come here, you old fool. #234,235
else #236,240
    Mum (sad): I don't know what to say to you, Silas. I don't know yet. #237,238
    Mum: Ask me tomorrow. Or the day after. I've waited twenty years. You can wait a while. #239
Silas looks at {$playerName}, not at Mum, as if she is the one who must decide. #241
* Forgive him -> Forgive #242
* Let Mum decide in her time -> MumDecides #243

== Forgive #314
about: The player forgives him.
Player: You brought her back to us. Whatever you did then, that's what you did now. #244
Silas (smile): Your gran would have clipped my ear. And then given me a bun. #245,246
-> Morning #247

== MumDecides #315
about: Forgiveness left to Mum.
Player: It isn't mine to forgive, Silas. It's hers. #248
Silas (sad): I know. Thank you for letting me say it, at least. #249,250
-> Morning #251

== Morning #316
about: Festival morning: the lighthouse stays, and Mum comes home.
save Morning #5
music from musicIndex loop fade 0 #252
restore name Player stage Stage from playerName #253
restore look Player #254
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel #255
wardrobe button on #256
background story_bg_festival #257-265
music 12 loop fade 1.5 into musicIndex #266
hide Silas #267
hide Wren #268
show Player left neutral #269
By morning the storm has blown itself out, and the harbour is full of broken lanterns and cheerful people. #270
Councillor Pike comes up the cliff path in borrowed boots and stands at the lighthouse door for a long time. #271
{i}The Board has reconsidered. The point light stays. And it will need a keeper. Two, perhaps.{/i} #272
if toldTown == true #273
    Down at the harbour, the whole town is waiting for Mum. Someone has painted a banner: {b}WELCOME HOME, KEEPER{/b}. #274
else #275,277
    Down at the harbour, word has got round. People are waiting at the foot of the path, shy, hats in hand. #276
show Mum right happy #278
show Theo middle grin #279
Theo: Mum! We won! Well, we came last. But we came home, which is a kind of winning. #280
Mum (happy): Theo. My baby. You're soaking. #281,282
Theo (grin): I'm a sailor now. Sailors are always soaking. #283,284
Player: Breakfast, then? At the bakery? The lamp can spare you for an hour. #285
Mum (happy): Only if you teach me that bread. Mine always comes out like a doorstop. #286,287
hide Theo #288
sound sfx_paper volume 0.6 #292
On the doormat the next morning lies a second envelope. No stamp. No sender. A different hand entirely. #293
Player (shocked): Oh, you have got to be joking. #294,295
book save S1B1 mumBond, walkedWithWren #296
hide dialog #297
chapter complete 5 story 1 book 1 #298
to catalog #299
