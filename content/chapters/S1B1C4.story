version: 1
id: S1B1C4
about: Chapter 4, The Harbour Board: the baker goes looking for proof that the light still matters, and takes it to the town meeting.
characters: Player, Theo, Silas, Wren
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

== Start #223
about: The chapter's start point: the bakery the next morning.
save Start start #1
book load S1B1 #4
restore name Player stage Stage from playerName #5
restore look Player #6
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel #7
wardrobe button on #8
restore faces Player #9
music 9 loop fade 1.5 into musicIndex #10
background story_bg_bakery #11-19
The bakery opens late that morning, for the first time in fifty years. #20
show Player left neutral #21
show Theo right neutral #22
if theoCame == true #23
    Theo: I didn't sleep. I kept thinking, our mum makes tea. Our mum has a kettle. Our mum is real. #24
    Player (happy): She is real. And she's stubborn. I think that's where we get it. #25,26
else #27,36
    Player: Theo. Sit down. I need to tell you something, and you need to not drop that tray. #28
    So {$playerName} tells him. The lighthouse, the humming, the grey-haired woman at the lens. #29
    Theo (surprised): Mum. Up there. This whole time. #30,31
    Theo (sad): And you went without me. #32,33
    Player (sad): I know. I'm sorry. I won't do it again. #34,35
Theo (neutral): So what do we do about the notice? #37,38
Player: The Harbour Board meets tonight in the town hall. We go. We tell them the light still matters. #39
Theo: They'll want proof. Councillor Pike wants proof before she'll believe it's raining. #40
Player: Then we find proof. Someone in this town must have written down what that lamp has done. #41
Theo: Silas keeps the harbour log. Every boat in, every boat out, since forever. #42
Theo is already reaching for his coat. #43
* Tell Theo to mind the shop -> TheoMinds #44
* Bring Theo along -> TheoAlong #45

== TheoMinds #224
about: Theo stays at the bakery.
Player: Somebody has to mind the shop, or Mrs Alder will riot. #46
Theo (grin): Fine. But if Silas is rude to you, I'm burning his loaf on purpose. #47,48
hide Theo #49
-> Office #50

== TheoAlong #225
about: Theo goes to the harbour office too.
Player: Come on. The bread can wait an hour. #51
Theo (grin): Those are words I never thought I'd hear you say. #52,53
-> Office #54

== Office #226
about: The harbour office: Silas and the log.
save Office #2
music from musicIndex loop fade 0 #55
restore name Player stage Stage from playerName #56
restore look Player #57
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel #58
wardrobe button on #59
background story_bg_office #60-68
show Player left neutral #69
show Silas right neutral #70
The harbour office smells of tar, coffee and old paper. Charts cover every wall. #71
Silas: {$playerName}. You're early for bread, and late for the tide. What is it? #72
Player: I need the harbour logs. The old ones. Twenty years of them. #73
Silas (stern): Those are Board records. Not for reading over breakfast. #74,75
Player: They want to pull the lighthouse down. I need to show them it still saves boats. #76
Silas (neutral): Who says it saves anything? That lamp's been dark since... #77,78
Player: Since the great storm. I know. Except it isn't dark. You know it isn't. I think you've always known. #79
Silas looks at her for a long time. Outside, the gulls argue on the roof. #80
Silas is weighing something heavy. #81
* Appeal to his heart -> Appeal #82
* Show him the sketch -> ShowSketch #83

== Appeal #227
about: A plea: Silas softens.
Player: Gran said you were the kindest man on the harbour. She said you carried her flour sacks for ten years and never let her pay. #84
Silas (sad): Your gran said a lot of things. Most of them true. #85,86
Silas: All right. All right. The logs are on the shelf behind you. Don't crease them. #87
-> Logs #88

== ShowSketch #228
about: The sketch: the lines on it match the charts on the wall.
sound sfx_paper volume 0.7 #89
{$playerName} lays the sketch on his desk. Then she looks up at the charts on the wall. #90
The same careful pencil. The same little waves drawn like commas. The same crooked stones on the point. #91
Player: Silas. Did you draw these charts? #92
Silas (stern): Every one. Forty years of them. Why? #93,94
{$playerName} says nothing. She just looks from the sketch to the wall, and back again. #95
set clues += 1 #96
Silas (neutral): The logs are on the shelf behind you. Take what you need, and take that drawing with you. #97,98
-> Logs #99

== Logs #229
about: The logbooks, and a premium choice to read the oldest one.
show Player left neutral #100
show Silas right neutral #101
The shelf holds forty years of harbour logs, bound in green cloth, fat with weather. #102
Silas: The one you want is on the end. The year of the great storm. I'd rather you didn't open it. #103
The oldest logbook is warped, as if it was once soaked through. #104
* Take his word for it -> TakeHisWord #105
* [12 gems] Read the old logbook -> ReadLog #106

== TakeHisWord #230
about: Silas's word, without the log.
set hasLogbook = false #107
Player: Tell me, then. Does the light save boats? #108
Silas: Every storm for twenty years, somebody on that point has kept the lamp burning. #109
Silas (sad): And every storm for twenty years, every boat has come home. That's all you need to say to them. #110,111
-> Dressing #112

== ReadLog #231
about: The premium reward: what the log of the storm year really says.
set hasLogbook = true #113
set clues += 1 #114
sound sfx_paper volume 0.8 #115
{$playerName} opens the warped logbook at the night of the great storm. The ink has run, but the words are clear. #116
{i}Oil delivery to the point light cancelled. Lamp to be shut for electric buoy trial. By order.{/i} #117
Below it, in a shaking hand: {i}Lamp dark 9pm. Three boats lost. God forgive us.{/i} #118
effect Flash after 0 #240
Player (shocked): The lamp wasn't dark because Mum left it. It was dark because someone cut off its oil. #119,120
Player: Mum has blamed herself for twenty years. For something she didn't do. #121
Silas (sad): Put it down, {$playerName}. Please. #122,123
She turns the pages. Storm after storm, year after year, the same neat pencil line: {i}Point light lit. All boats home.{/i} #124
Player: Whoever wrote this kept every night she kept the lamp. Every single one. #125
Silas has turned to the window. His shoulders are shaking. #126
effect Sparkles after 0 #241
toast "The old logbook" "Twenty years of storms, and every boat home." banner ToastBanner for 2.5 #127
-> Dressing #128

== Dressing #232
about: Getting ready for the town meeting: an outfit for the occasion.
background story_bg_bakery #129-137
show Player middle neutral #138
hide Silas #139
hide Theo #140
The meeting is at seven. At six, {$playerName} is still standing in front of Gran's mirror. #141
Player: I'm about to stand up in front of the whole town. I should look like someone they'll listen to. #142
hide dialog #143
@ShowSituationalCustomisation_Outfits #144
    SitiationalCustomizationOutFitPanel: SituationalOutfitPanel
    targetBlockGoAsIn: OutfitAsItIs
    character: Player
    stage: Stage
    _playerOutFitData: [{"IsPremium":false,"PremiumValue":0,"_playerOutFitData":{"_outfitIndex":2},"targetBlock":"OutfitSweater"},{"IsPremium":false,"PremiumValue":0,"_playerOutFitData":{"_outfitIndex":0},"targetBlock":"OutfitJacket"}]

== OutfitSweater #233
about: The knit sweater.
Player (happy): Gran's old sweater. Warm, and a bit floury. Like her. #145,146
-> TownHall #147

== OutfitJacket #234
about: The denim jacket.
Player (happy): The jacket. Sleeves rolled up. Ready to work. #148,149
-> TownHall #150

== OutfitAsItIs #235
about: No change.
Player: No. They can take me as I am, flour and all. #151
-> TownHall #152

== TownHall #236
about: The town meeting.
keep outfit #153
save TownHall #3
music from musicIndex loop fade 0 #154
restore name Player stage Stage from playerName #155
restore look Player #156
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel #157
wardrobe button on #158
background story_bg_townhall #159-167
music 10 loop fade 1.5 into musicIndex #168
show Player left neutral #169
The town hall is full. Fishermen in their good jumpers, shopkeepers, children on their parents' knees. #170
At the front, under the bunting, sits Councillor Pike of the Harbour Board, with a very large folder. #171
show Wren right neutral #172
Wren: Budge up. I've saved you a seat. I've been saving it since six. #173
Player: Wren! You came. #174
Wren (serious): Wouldn't miss it. I've ridden past that lighthouse every night for thirty years. #175,176
Councillor Pike taps her glass. The room falls quiet. #177
{i}The point light has been out of service for twenty years. It is unsafe. It costs money. It will come down.{/i} #178
{i}Does anyone wish to speak before the Board confirms?{/i} #179
show Player middle neutral #180
Player: I do. #181
Every face in the hall turns to {$playerName}. #182
* Tell them about Mum -> TellTown #183
* Speak for the boats -> ForTheBoats #184

== TellTown #237
about: The secret told: Mum has kept the light.
set toldTown = true #185
Player: That light isn't out of service. My mother has kept it lit, every storm, for twenty years. #186
A gasp. Then whispering, rising like a tide. #187
Player: She stayed up there because she thought the great storm was her fault. She gave up everything. #188
Wren (sad): It's true. I've carried her groceries up on the night train since the winter it happened. #189,190
-> Verdict #191

== ForTheBoats #238
about: The boats, not the keeper.
set toldTown = false #192
Player: Hands up, anyone who has been out on a storm night and seen a light on the point. #193
For a moment nobody moves. Then old Bill raises his hand. Then a fisherman at the back. Then six more. #194
Player: You all thought you'd imagined it. You didn't. That light has been bringing you home. #195
-> Verdict #196

== Verdict #239
about: What the Board decides, with or without the logbook.
show Player middle neutral #197
if hasLogbook == true #198
    Player: And here is the proof. The harbour's own log. Twenty years of storms. Every boat home. #199
    sound sfx_paper volume 0.7 #200
    Councillor Pike reads for a long time. Her glasses slide down her nose. #201
    {i}This is... unexpected. The Board will think again.{/i} #202
else #203,207
    Councillor Pike purses her lips. {i}Sightings. Stories. The Board needs facts, young woman.{/i} #204
    Player (angry): Then come and see. On festival night. Stand on the harbour wall and watch. #205,206
{i}Very well. The Harbour Lights festival is in three days. If the point light burns that night, for all to see, we will reconsider.{/i} #208
{i}If it does not, the demolition goes ahead.{/i} #209
Player (happy): It'll burn. I promise you. #210,211
Outside, the wind has changed. Far out over the sea, the sky is turning the colour of a bruise. #212
vibrate #213
Wren (serious): Storm weather. Coming in fast. Three days, maybe less. #214,215
Player (neutral): The festival race. The whole fleet goes out on festival night. #216,217
Wren: And your mother can barely see the lens. #218
book save S1B1 hasLogbook, toldTown, clues, mumBond #219
hide dialog #220
chapter complete 4 story 1 book 1 #221
to catalog #222
