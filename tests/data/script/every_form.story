// Every line form of the story script, for the round-trip tests.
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

== Start
about: The start point.
save Start start #1
music 0 loop fade 1.5 into musicIndex
background story_bg_bakery
Rain on the windows.
\Theo: is not a speaker here, the line is narration.
Theo: Morning, {$playerName}!
Player (happy): Morning.
show Theo left grin
show Theo right from middle move
hide Theo
set trust += 1
set told = true
set mood = "bright"
set trust = musicIndex
if trust >= 2
    Theo: We are friends.
elif told == true
    Theo: You told me.
else
    Theo: Hm.
Theo (grin): What now?
* Open it right away -> Open
* [5 gems] Look closer -> Look
* {trust > 0} Ask Theo -> Ask
* Wait a while
    Player: I will wait.
    -> Open
-> Open

== Open
save Open #2
music from musicIndex loop fade 0
sound sfx_bell volume 0.6
sound sfx_bell
wait 2
vibrate
toast "A baker's hands" "{$playerName} helped." for 2.5 banner ToastBanner
show object story_bg_harbour
hide object story_bg_harbour
hide dialog
camera ViewLeft duration 0
camera fade ViewClose
call Look
invoke Stage CharacterCustomisationDone
book save S1B1 playerName, trust
book load S1B1
chapter complete 1 story 1 book 1
to catalog

== Look
customise tone Player stage Stage name playerName panel BodyTonePanel
customise hair Player stage Stage name playerName panel HairPanel
customise outfit Player stage Stage name playerName panel OutfitPanel
customise check again Look then Ask
restore look Player
restore name Player stage Stage from playerName
restore faces Player
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel
wardrobe button on
keep outfit
keep hair
wait 1 #7
@Portrait character: Theo portrait: char_theo_sad display: Show fadeDuration: 0.25
@GetCharacterName
    character: Player
    stringVariable: playerName
    inputParent: NamePanel
    _backHairImage: NamePanelBackHair
    _frontHairImage: NamePanelFrontHair
-> Ask

== Ask
on @MessageReceived message: knock
@Say character: Theo storyText: " spaced " waitForClick: false
stop
