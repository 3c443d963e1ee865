// Every line form of the story script with the ids storyctl ids gives it, for the round-trip tests.
version: 1
id: S1B1C9
about: A small chapter that uses every line form once.
characters: Theo, Player
backgrounds: story_bg_bakery, story_bg_harbour
start: Start

var playerName = "Mira" public
var trust = 0
var ratio = 1.5
var told = false
var camX: Float
var mood = "calm" private
var since: Float = 0
var musicIndex = 0

== Start #74
about: The start point.
save Start start #1
music 0 loop fade 1.5 into musicIndex #8
background story_bg_bakery #9,10
Rain on the windows. #11
\Theo: is not a speaker here, the line is narration. #12
Theo: Morning, {$playerName}! #13
Player (happy): Morning. #14,15
show Theo left grin #16
show Theo right from middle move #17
hide Theo #18
set trust += 1 #19
set told = true #20
set mood = "bright" #21
set trust = musicIndex #22
if trust >= 2 #23
    Theo: We are friends. #24
elif told == true #25
    Theo: You told me. #26
else #27,29
    Theo: Hm. #28
Theo (grin): What now? #30,31
* Open it right away -> Open #32
* [5 gems] Look closer -> Look #33
* {trust > 0} Ask Theo -> Ask #34-36
* Wait a while #37,75
    Player: I will wait. #39
    -> Open #40
-> Open #38

== Open #76
save Open #2
music from musicIndex loop fade 0 #41
sound sfx_bell volume 0.6 #42
sound sfx_bell #43
wait 2 #44
vibrate #45
toast "A baker's hands" "{$playerName} helped." for 2.5 banner ToastBanner #46
show object story_bg_harbour #47
hide object story_bg_harbour #48
hide dialog #49
camera ViewLeft duration 0 #50
camera fade ViewClose #51
call Look #52
invoke Stage CharacterCustomisationDone #53
book save S1B1 playerName, trust #54
book load S1B1 #55
chapter complete 1 story 1 book 1 #56
to catalog #57

== Look #77
customise tone Player stage Stage name playerName panel BodyTonePanel #58
customise hair Player stage Stage name playerName panel HairPanel #59
customise outfit Player stage Stage name playerName panel OutfitPanel #60
customise check again Look then Ask #61
restore look Player #62
restore name Player stage Stage from playerName #63
restore faces Player #64
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel #65
wardrobe button on #66
keep outfit #67
keep hair #68
wait 1 #7
@Portrait character: Theo portrait: char_theo_sad display: Show fadeDuration: 0.25 #69
@GetCharacterName #70
    character: Player
    stringVariable: playerName
    inputParent: NamePanel
    _backHairImage: NamePanelBackHair
    _frontHairImage: NamePanelFrontHair
-> Ask #71

== Ask #78
on @MessageReceived message: knock
@Say character: Theo storyText: " spaced " waitForClick: false #72
stop #73
