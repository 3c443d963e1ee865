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
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel
wardrobe button on
restore faces Player
music 1 loop fade 1.5 into musicIndex
background story_bg_station
The town clock strikes half past eleven as {$playerName} hurries into the old railway station, the sketch folded in her pocket.
show Player left neutral
Player: The last train should have come in an hour ago. Why is the platform lamp still lit?
A whistle answers her. Two carriages rattle in out of the dark, their windows warm and empty.
sound sfx_bell volume 0.4
Only one passenger steps down: a woman in a long coat and a conductor's cap, a brass lantern in her hand.
show Wren right neutral from middle move
Wren: You'll be {$playerName}, then. You frown at things exactly the way she does.
Player (shocked): The way who does? Who are you?
Wren: Wren. I ride this line end to end, every night. I was asked to meet you before you go up to the point.
Player (neutral): Asked by who?
Wren (serious): By someone who doesn't want you breaking your neck on the cliff path in the dark.
Wren: The steps are half gone since the spring storms. I know which half.
Wren lifts her lantern. Its flame is the same warm colour as the light on the point.
* Walk with Wren -> WalkTogether
* Go on alone -> GoAlone

== WalkTogether
about: Wren comes along: she talks on the way.
set walkedWithWren = true
show Wren right smile
Player: All right. But you talk while we walk.
Wren: Fair enough. The path is steep, and I know every stone of it.
Wren: Thirty years on this line. I've seen the town from every window of this train.
Wren: Weddings, funerals, one very confused goat.
Player (happy): A goat?
Wren (smile): Don't ask. He had a ticket. I checked.
Player: Do you always work the midnight run?
Wren: Every night but Sundays. The last stop is the point halt, under the cliff. Hardly anyone gets off there.
Wren (neutral): Hardly anyone.
-> Platform

== GoAlone
about: The player goes on alone, with Wren's key.
set walkedWithWren = false
Player: Thank you, but I'll find my own way. I always have.
Wren (serious): So I hear. Then take this, at least. The door at the top sticks in the cold.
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
Player: Everyone says my mother ran off the winter the light went out. Everyone.
Wren (sad): Everyone says a lot of things, love. Most of them weren't there.
Player: Were you there?
Wren (neutral): I was on this platform the night of the great storm. Twenty years ago this autumn.
Wren: The whole town came down to the harbour wall with torches. Three boats didn't come home.
Wren: And the light on the point was dark when it mattered most.
Player (sad): Gran never talked about that night. Not once.
Wren is watching {$playerName} closely, as if waiting for one particular question.
* Let it wait -> LetItWait
* [8 gems] Ask who sent her -> WhoSentHer

== LetItWait
about: No question: Wren keeps her promise.
set wrenHint = false
Wren: Wise. The answers up there are not mine to give.
Wren: I made a promise a long time ago. I keep my promises, even the heavy ones.
-> Departure

== WhoSentHer
about: The premium reward: Wren's answer, and a clue to who wrote the letter.
set wrenHint = true
set clues += 1
Wren (serious): I can't tell you who is up there. That's for them to tell.
Wren: But I can tell you who asked me to meet you. It was someone who keeps the harbour's books.
Wren: Someone who has written down every boat that came home safe, every night, for twenty years.
Wren (sad): Someone who keeps a photograph of a little girl in a bakery window, pinned above his desk.
show Player left shocked
Player: His desk? You can't mean...
Wren (neutral): I've said more than I should. My brother always says I talk too much.
Player: Your brother?
Wren (smile): Ask me again in daylight. Go on.
-> Departure

== Departure
about: The train leaves; someone else is out tonight.
save Departure id 3
music from musicIndex loop fade 0
restore name Player stage Stage from playerName
restore look Player
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel
wardrobe button on
background story_bg_station
show Player left neutral
Behind them the train sighs and pulls away, empty, into the night.
Player: That was the last train home. Whoever wrote to me, they weren't on it.
Player: Then they're already here.
Footsteps pound down the platform. Someone is running, and swearing, and running again.
show Theo right worried from middle move
Theo: {$playerName}! Wait! Oh, thank goodness. I thought you'd gone over the cliff.
Player (shocked): Theo? What are you doing here?
if theoTold == true
    Theo (neutral): You told me about the letter, and then you expected me to sleep? Honestly.
else
    Theo (neutral): Double glazing. You told me it was about double glazing. I found the envelope in your apron.
    Player (embarassed): You went through my apron?
    Theo: You went out at midnight without a word! Which of us is the worse sibling?
Theo: I'm coming with you. Someone has to hold the torch.
Theo is out of breath and very determined.
* Let Theo come along -> TheoComes
* Send Theo home -> TheoHome

== TheoComes
about: Theo comes up the point too.
set theoCame = true
Player (happy): Fine. But you're holding the torch, and you're not allowed to scream.
Theo (grin): I never scream. I make a manly yelp.
-> Path

== TheoHome
about: Theo goes home, hurt but obedient.
set theoCame = false
Player: Go home, Theo. Someone has to open the shop at five if I'm not back.
Theo (sad): You always do this. You always carry everything by yourself.
Player (sad): I know. I'm sorry. I'll tell you everything tomorrow. I promise.
Theo: You'd better. Or I'm putting salt in the sugar jar.
hide Theo
-> Path

== Path
about: The cliff path to the point.
save Path id 4
music from musicIndex loop fade 0
restore name Player stage Stage from playerName
restore look Player
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel
wardrobe button on
background story_bg_lighthouse
show Player left neutral
The path to the point winds up through wet gorse. The sea breathes below.
if walkedWithWren == true
    show Wren right neutral
    Wren: Left foot here. Not there. That stone's been loose since the wreck of the Marigold.
else
    Player: One step at a time. Wren said half of them are gone. She didn't say which half.
if theoCame == true
    show Theo middle worried
    Theo: Is it me, or is the wind saying words?
    Player: It's the wind, Theo.
Halfway up, {$playerName} looks back. The harbour is a handful of lights, very small.
Then, above her, the great lamp of the lighthouse wakes. Slowly. Patiently. It begins to turn.
vibrate
Player (shocked): It's lit. It's actually lit.
The beam sweeps over the sea, and out on the water a small boat turns for home.
* Call out to the lighthouse -> CallOut
* Climb on quietly -> ClimbQuiet

== CallOut
about: A shout into the wind.
Player: Hello! Whoever's up there! I got your letter!
The wind takes her voice and throws it out to sea. The lamp turns on, unhurried.
But at the very top, behind the glass, a small figure stops and looks down.
-> TheDoor

== ClimbQuiet
about: Silent climbing.
Player: Not yet. I want to see them before they see me.
{$playerName} climbs the last stretch bent low, one hand on the cold rock.
-> TheDoor

== TheDoor
about: At the lighthouse door; someone upstairs is humming.
show Player left neutral
The lighthouse door is old oak, studded with iron, salt-white at the edges.
if walkedWithWren == true
    Wren (smile): I'll wait here. This part is yours.
else
    Player: Wren's key is cold in my hand. Here goes.
sound sfx_bell volume 0.3
From somewhere high above comes a voice, humming.
It is the tune Gran sang while she kneaded. The tune {$playerName} hums every morning without knowing why.
Player (sad): Nobody knows that song. Nobody but us.
book save S1B1 walkedWithWren, wrenHint, theoCame, clues
hide dialog
chapter complete 2 story 1 book 1
to catalog
