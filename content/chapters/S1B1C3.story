version: 1
id: S1B1C3
about: Chapter 3, The Lighthouse: the baker climbs to the lamp and finds who has kept it turning, and learns that she did not write the letter.
characters: Player, Wren, Theo, Mum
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

== Start #236
about: The chapter's start point: the foot of the stair. Whether Wren and Theo came along is read from the book's save.
save Start start #1
book load S1B1 #5
restore name Player stage Stage from playerName #6
restore look Player #7
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel #8
wardrobe button on #9
restore faces Player #10
music 7 loop fade 1.5 into musicIndex #11
background story_bg_lighthouse #12-20
The door sticks, then gives. Inside, an iron stair curls up and up into the light. #21
show Player left neutral #22
if walkedWithWren == true #23
    show Wren right smile #24
    Wren: Mind the last steps. I'll wait by the door: this part is yours. #25
else #26,28
    Player: Wren's key is cold in my hand. Whatever waits up there, I'm meeting it alone. #27
if theoCame == true #29,33
    show Theo middle worried #30
    Theo: A hundred and twelve steps. I read that somewhere. I wish I hadn't. #31
    Player: Stay close, then. #32
{$playerName} climbs. Her footsteps ring on the iron. The humming above her never stops. #34
Ninety steps. A hundred. The air grows warm and smells of oil and brass polish. #35
-> LampRoom #36

== LampRoom #237
about: The lamp room: Mum.
save LampRoom #2
music from musicIndex loop fade 0 #37
restore name Player stage Stage from playerName #38
restore look Player #39
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel #40
wardrobe button on #41
background story_bg_lamproom #42-50
music 8 loop fade 2.0 into musicIndex #248
show Player left neutral #51
hide Wren #52
if theoCame == true #53,55
    show Theo middle neutral #54
At the top, a woman is polishing the great lens, humming a tune {$playerName} has known all her life. #56
show Mum right neutral #57
She turns. The lantern light catches grey hair, and a face {$playerName} has only ever seen in old photographs. #58
Player (shocked): Mum? #59,60
Mum (surprised): Oh... oh, my love. Look at you. #61,62
Mum (sad): Look at you. You're grown. #63,64
if theoCame == true #65,73
    Theo (surprised): Mum? That's... she's... {$playerName}, is that really her? #66,67
    Mum (sad): Theo. My baby. You were this big. You fitted in a bread basket. #68,69
    Theo (sad): I don't remember you. I'm sorry. I don't remember you at all. #70,71
    Mum: That's all right, love. That's my fault, not yours. #72
if sawPhoto == true #74,78
    Player (sad): I found the photograph. From last spring. You were waving. #75,76
    Mum: I was waving at the bakery. I wave at it every day. I never thought anyone would see. #77
Player: You were here. All this time, at the edge of town, and you never once came down. #79
Twenty years of questions crowd into {$playerName}'s throat. #80
* Why didn't you come home? -> WhyNot #81
* I missed you every day -> MissedYou #82

== WhyNot #238
about: Anger first: Mum explains the storm.
Player (angry): Why? Why didn't you come home? Gran told us you'd gone away. We thought you didn't want us! #83,84
Mum (sad): I know. I asked her to tell you that. It was the worst thing I ever asked of anyone. #85,86
Mum: The night of the great storm, Theo had a fever. I left the lamp to go to him. Just for two hours. #87
Mum: While I was gone, the lamp went dark. And three boats were lost on the rocks below. #88
Mum: I couldn't face the town. I couldn't face you. So I promised the sea I'd never leave the lamp again. #89
Player (sad): So you stayed up here. For twenty years. #90,91
-> TheLetter #92

== MissedYou #239
about: Love first: Mum holds her.
set mumBond = 1 #93
Player (sad): I missed you. Every single day. Even the days I pretended I didn't. #94,95
Mum (sad): Come here. Oh, come here, love. #96,97
Mum's arms are thin and strong, and she smells of lamp oil and the sea. #98
Mum: The night of the great storm, I left the lamp for two hours. Theo was burning up with fever. #99
Mum: When I came back, it was dark. Three boats went onto the rocks. Three families. #100
Mum: I swore no boat would be lost again while I could keep the lamp. So I stayed. #101
Player: And you let us think you'd left us. #102
Mum (worried): It was easier to let them think I'd given up on the town. Easier for me, anyway. #103,104
-> TheLetter #105

== TheLetter #240
about: The turn: Mum did not write the letter.
show Player left neutral #106
show Mum right neutral #107
Player: Well. You wrote to me in the end. That's something. #108
Mum (surprised): Wrote to you? Love, I haven't written a letter in twenty years. #109,110
sound sfx_paper volume 0.7 #111
{$playerName} holds out the sketch. Mum takes it, and her hands begin to shake. #112
Mum (worried): That's my lighthouse. But this isn't my hand. I can't draw a straight line. #113,114
Player: Then who sent it? Who else knows you're here? #115
Mum: Two people. Only two. And I made them both promise never to say. #116
if wrenHint == true #117
    Player: One of them is Wren, isn't it? And the other one keeps the harbour's books. #118
    Mum (surprised): Wren talks too much. She always did. #119,120
else #121,123
    Mum: Don't ask me who, love. A promise is a promise. Even a foolish one. #122
Mum stares at the line on the letter. {i}The lamp still turns.{/i} #124
Mum (sad): Whoever wrote this knows something I don't. I can feel it. #125,126
-> LightIt #127

== LightIt #241
about: The lamp must be wound for the night: a choice to learn how.
save LightIt #3
music from musicIndex loop fade 0 #128
restore name Player stage Stage from playerName #129
restore look Player #130
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel #131
wardrobe button on #132
background story_bg_lamproom #133-141
show Player left neutral #142
show Mum right neutral #143
Below them the clockwork groans. The great lens slows in its turning. #144
Mum (worried): It wants winding. Every four hours, every night. My knees don't like the crank as much as they used to. #145,146
The lamp is slowing down. #147
* Let her wind it -> LetHerWork #148
* [10 gems] Light the lamp together -> LightTogether #149

== LetHerWork #242
about: Mum winds the lamp alone.
set litTheLamp = false #150
{$playerName} watches her mother lean into the iron crank, once, twice, twenty times. #151
The lens picks up speed. The beam goes sweeping out across the black water again. #152
Mum: There. Good as new. Well, good as old. #153
-> Meet #154

== LightTogether #243
about: The premium reward: Mum teaches the player to keep the lamp.
set litTheLamp = true #155
set mumBond += 1 #156
Mum (happy): Here. Put your hands on mine. Feel the weight of it. #157,158
Together they lean into the crank. The clockwork catches, and the whole room begins to hum. #159
Mum: Now the wick. Trim it square, never slanted, or it smokes the glass. #160
Mum: Now open the valve, a quarter turn. Gently. She's older than both of us. #161
sound sfx_bell volume 0.5 #162
The flame leaps up white and clear, and the lens throws it out to sea, ten miles and more. #163
Player (happy): It's beautiful. I did that. We did that. #164,165
Mum (happy): You've got Gran's hands. Bread hands. Steady. #166,167
effect Sparkles after 0 #249
toast "A keeper's secret" "{$playerName} knows how to wind and light the lamp." banner ToastBanner for 2.5 #168
-> Meet #169

== Meet #244
about: A picture choice: how the two of them spend the rest of the night.
show Player left neutral #170
effect LampFlare after 0 #250
The lamp swings round, and for a moment the whole harbour shines below them. #171
hide dialog #172
@VisualMenu #173
    _optionSelect: Option2
    _commonText: "How do you meet her?"
    visualMenuController: VisualMenuPanel
    _visualMenuOption: [{"_choiceDesText":"Ask her to come home","_premiumValue":"0","_clothsImage":"outfit3","_faceImage":"face_tone1_happy","_bodyImage":"body_tone1","_frontHairImage":"hair1_front","_backHairImage":"hair1_back","_isPreminumChoice":false,"_targetBlock":"ComeHome"},{"_choiceDesText":"Watch the light with her","_premiumValue":"0","_clothsImage":"outfit3","_faceImage":"face_tone1_sad","_bodyImage":"body_tone1","_frontHairImage":"hair1_front","_backHairImage":"hair1_back","_isPreminumChoice":false,"_targetBlock":"WatchTheLight"}]

== ComeHome #245
about: The ask: come home.
show Player left neutral #174
show Mum right neutral #175
Player: Come home, Mum. The lamp can spare you for breakfast. #176
Mum (sad): Not yet, love. Not while the boats still need it. #177,178
Player: Then I'll bring breakfast here. Every morning, if I have to. #179
Mum (happy): Only if you teach me that bread. Mine always comes out like a doorstop. #180,181
set mumBond += 1 #182
-> Dawn #183

== WatchTheLight #246
about: Silence together.
show Player left neutral #184
show Mum right neutral #185
{$playerName} sits beside her on the cold floor. Neither speaks while the beam sweeps the sea, again and again. #186
Mum: Every turn, I looked for your window. Every turn, it was lit. #187
Player: I leave the light on in the shop at night. I never knew why. Gran always did. #188
Mum (sad): Gran did it for me. So I'd know you were safe. #189,190
set mumBond += 1 #191
-> Dawn #192

== Dawn #247
about: Dawn on the gallery, and a notice on the door below.
save Dawn #4
music from musicIndex loop fade 0 #193
restore name Player stage Stage from playerName #194
restore look Player #195
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel #196
wardrobe button on #197
background story_bg_lighthouse #198-206
music 8 loop fade 2.0 into musicIndex #207
show Player left neutral #208
show Mum right neutral #209
By the time the sun climbs over the harbour, the lamp is resting and the kettle in the keeper's room is singing. #210
Mum: Look, love. There's the bakery roof. And the church. And Silas's office, with the lamp still on. #211
Player: Silas? The harbourmaster? #212
Mum (neutral): He's an early riser. Always was. #213,214
Mum squints at the sea, and rubs her eyes. Then she rubs them again. #215
Player: Mum? Your eyes... #216
Mum (worried): It's nothing. They get tired, that's all. Everything gets tired. #217,218
Far below, two men in yellow jackets are walking up the cliff path with a measuring pole. #219
One of them takes out a hammer and nails a white sheet of paper to the lighthouse door. #220
Player: What are they doing? #221
sound sfx_paper volume 0.6 #222
When {$playerName} runs down the hundred and twelve steps, the men are gone. The paper flaps in the wind. #223
{b}NOTICE. By order of the Harbour Board, this structure will be demolished at summer's end.{/b} #224
Player (angry): Demolished. They can't. Not now. Not when I've only just found her. #225,226
if theoCame == true #227,230
    show Theo middle worried #228
    Theo: Summer's end. That's the week of the Harbour Lights festival. #229
Player: Then we have until the festival. That's enough. It has to be. #231
book save S1B1 mumBond, litTheLamp #232
hide dialog #233
chapter complete 3 story 1 book 1 #234
to catalog #235
