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

== Start
about: The chapter's start point: the bakery before opening, and the mirror by the door.
save Start id 1 start
music 0 loop fade 1.5 into musicIndex
background story_bg_bakery
Rain drummed on the bakery windows before the ovens were even warm.
Before the first loaf goes in, there is the old mirror by the door, and the baker looking back from it.
hide dialog
-> Mirror

== Mirror
about: The first customisation: skin tone, hair, outfit.
customise tone Player stage Stage name playerName panel BodyTonePanel
customise hair Player stage Stage name playerName panel HairPanel
customise outfit Player stage Stage name playerName panel OutfitPanel
-> MirrorCheck

== MirrorCheck
about: One last look: confirm it, or start the look again.
customise check again Mirror then Name

== Name
about: The look is done; the player names the baker.
invoke Stage CharacterCustomisationDone
@GetCharacterName
    character: Player
    stringVariable: playerName
    inputParent: NamePanel
    _backHairImage: NamePanelBackHair
    _frontHairImage: NamePanelFrontHair
    _faceImage: NamePanelFace
    _lowerBodyImage: NamePanelBody
    _outfitImage: NamePanelOutfit
keep outfit
book save S1B1 playerName
-> Bakery

== Bakery
about: The morning goes on with the player's own look and name; Theo brings the letter.
save Bakery id 3
music from musicIndex loop fade 0
restore name Player stage Stage from playerName
restore look Player
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel
wardrobe button on
background story_bg_bakery
show Player left neutral
Player: Another grey morning. At least the bread won't mind.
Gran's bakery has stood on Quay Street for fifty years. This is its first spring without her.
Flour on the counter, the radio low, the first trays of rolls rising under their cloths.
Player: Gran used to say the dough knows when you're sad. It sulks and won't rise.
Player (happy): Come on, you lot. Up you get. Somebody has to feed this town.
Out past the rooftops, the old lighthouse stands dark on the point, as it has for twenty years.
Player (neutral): Twenty years dark. Mum left the same winter. I was six.
The shop bell jangles. A gust of rain blows in, and with it a very wet young man.
sound sfx_bell volume 0.6
show Theo right grin from middle move
Theo: Morning, boss! The rain's coming in sideways. I nearly lost the van.
Player (happy): Theo. You're dripping on my clean floor.
Theo: I'm your only delivery driver and your only brother. Be nice to me.
Theo (neutral): {$playerName}! This was wedged under the door. No stamp, no sender.
Player (shocked): It's soaked through... and yet my name on it hasn't run at all.
Theo: Someone wrote it in wax pencil. Like the fishermen use on their crates.
What should {$playerName} do with the letter?
* Open it right away -> OpenNow
* Wait until Theo leaves -> WaitAlone

== OpenNow
about: Opened together: Theo knows about the letter from the start.
set theoTold = true
show Theo right grin
Theo: Go on then. I'm dying to know who writes letters anymore.
sound sfx_paper volume 0.8
Player (neutral): There's a drawing inside. Pencil.
Player (shocked): It's the old lighthouse. And one line: {i}The lamp still turns. Come at midnight.{/i}
Theo (surprised): Midnight? At the point? That's either romantic or very creepy.
Player: Nobody has lit that lamp since we were small. You know that.
Theo (neutral): I know what everyone says. Old Bill swears he saw it blink, the night of the autumn gale.
Theo: Everyone said Old Bill had been at the rum.
-> Sketch

== WaitAlone
about: Opened alone: Theo is sent off on his rounds.
set theoTold = false
Player: Later. Don't you have deliveries, little brother?
Theo (grin): Fine. But I want the whole story at lunch.
Theo: And if it's a love letter, I'm telling the whole harbour.
hide Theo
sound sfx_bell volume 0.5
The bell again, the van coughing into life, and then only the rain.
sound sfx_paper volume 0.8
Alone, {$playerName} slits the envelope open with a butter knife.
Player (shocked): A pencil sketch of the old lighthouse. And a single line: {i}The lamp still turns. Come at midnight.{/i}
Player (neutral): Whoever drew this has stood on that point. Every crooked stone is right.
-> Sketch

== Sketch
about: The letter itself: something more is tucked behind the sketch.
save Sketch id 2
music from musicIndex loop fade 0
restore name Player stage Stage from playerName
restore look Player
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel
wardrobe button on
background story_bg_bakery
show Player left neutral
Player: Nobody has lit that lamp in twenty years.
Player: The paper smells of something. Not the sea. Lamp oil?
Something stiff is tucked behind the sketch, pressed flat.
* Leave it for now -> LeaveIt
* [5 gems] Look closer -> Photograph

== LeaveIt
about: The photograph stays in the envelope, unseen.
set sawPhoto = false
Player: Not now. The rolls will burn, and the whole street will smell it.
{$playerName} slides the envelope into her apron pocket, next to her heart, and tries not to think about it.
-> Customers

== Photograph
about: The premium reward: a photograph of Mum at the lighthouse, taken last spring.
set sawPhoto = true
set clues += 1
show Player left shocked
sound sfx_paper volume 0.8
Player: A photograph of Mum, waving from the top of the lighthouse. It's dated {b}last spring{/b}.
Player: Older. Her hair gone grey at the front. But it's her. It's really her.
Player (sad): Last spring. Gran was still alive last spring.
Player: She was here. All this time, she was right here.
There is a smudge of blue ink on the back too: half a rubber stamp. {i}...RBOUR OFF...{/i}
Player (neutral): Harbour office? Why would the harbour office have a photo of my mother?
-> Customers

== Customers
about: The working day: Silas the harbourmaster comes in for his loaf.
save Customers id 4
music from musicIndex loop fade 0
restore name Player stage Stage from playerName
restore look Player
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel
wardrobe button on
background story_bg_bakery
music 0 loop fade 1.5 into musicIndex
hide Theo
show Player left neutral
By nine the rain has eased, and the queue is out of the door.
Fishermen for their pies. Mrs Alder for her seeded loaf. The schoolchildren for anything with jam.
sound sfx_bell volume 0.5
show Silas right neutral
Last of all comes Silas, the harbourmaster, his white cap dark with rain.
Silas: The usual, please. One brown, and whatever's burnt. I like the burnt ones.
Player (happy): We don't burn anything here, Silas. We caramelise.
Silas (smile): Your gran said that very same thing, every morning for thirty years.
His eyes fall on the sketch on the counter. His smile goes still.
Silas (neutral): Where did you get that?
Player (neutral): It came under the door this morning. No name on it.
Silas is staring at the drawing of the lighthouse.
* Ask Silas about the lighthouse -> AskSilas
* Keep the letter to yourself -> KeepQuiet

== AskSilas
about: Asking Silas: he says more than he means to.
Player: You know that lighthouse better than anyone. Is it true it still works?
Silas (stern): That light has been dark for twenty years. Best it stays that way.
Silas: And don't you go up there at night. The path is rotten, and the tide comes in fast.
Player: I never said anything about going at night.
Silas (surprised): ...No. No, you didn't.
set clues += 1
Silas (neutral): The board means to pull it down at the end of the summer anyway. It's all decided.
Silas: Good day, {$playerName}. Mind the ovens.
hide Silas
Player (neutral): He knew. He read "midnight" in my face before I said a word.
-> Closing

== KeepQuiet
about: Keeping quiet: Silas leaves, and the question stays with him.
Player: Just a drawing. Some tourist's idea of a joke, probably.
Silas (neutral): Probably.
He pays, takes his loaf, and stops at the door with his hand on the latch.
Silas: Your mother used to bring me bread, you know. Before.
Player: Before what?
Silas (sad): Before the light went out. Good day, {$playerName}.
hide Silas
Player: He hasn't said a word about Mum in twenty years. Why today?
-> Closing

== Closing
about: Evening at the bakery, and the decision to go.
background story_bg_bakery
show Player left neutral
The day goes the way bakery days go: flour, heat, coins, crumbs.
if theoTold == true
    show Theo right neutral
    Theo: So. Midnight. Are you actually going?
    Player: I have to. Someone wants me to see something.
    Theo (worried): Someone who slides letters under doors and won't sign them.
    Theo: Take your phone. And a torch. And maybe a big stick.
    Player (happy): I'll be fine, Theo.
    hide Theo
else
    Theo asks about the letter at lunch. {$playerName} tells him it was an advert for double glazing.
    Player: He didn't believe me. He never does. But he let it go.
When the last tray is washed, {$playerName} turns off the lights and stands in the dark shop.
Player: Midnight. Whoever you are, you'd better be worth it.
-> Midnight

== Midnight
about: The harbour at night: the light on the point, and a look for the windy walk.
save Midnight id 5
music from musicIndex loop fade 0
restore name Player stage Stage from playerName
restore look Player
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel
wardrobe button on
background story_bg_harbour
music 1 loop fade 1.5 into musicIndex
show Player middle neutral
sound sfx_bell
That night the rain stops. The town clock strikes a quarter past eleven.
Far out on the point, a light blinks once, then twice.
Player (shocked): There. Did I see that? The lamp...
Player (neutral): The wind off the point will be wild. Maybe I should do something about my hair.
hide dialog
@ShowSituationalCustomisation_Hairs
    SitiationalCustomizationHairPanel: SituationalHairPanel
    targetBlockGoAsIn: HairAsItIs
    character: Player
    stage: Stage
    _playerHairData: [{"IsPremium":false,"PremiumValue":0,"_playerHairData":{"_hairIndex":4},"targetBlock":"HairBraided"},{"IsPremium":true,"PremiumValue":8,"_playerHairData":{"_hairIndex":5},"targetBlock":"HairCurly"}]

== HairBraided
about: A braid for the wind.
Player (happy): A braided crown. Let the wind try its worst.
-> ToThePoint

== HairCurly
about: Curls for the wind.
Player (happy): Curls it is. If the sea wants them, it can come and get them.
-> ToThePoint

== HairAsItIs
about: No change.
Player: No. I'll go as I am.
-> ToThePoint

== ToThePoint
about: Out along the harbour wall; the chapter ends at the station.
keep hair
show Player middle neutral
{$playerName} walks the harbour wall in the dark. The boats knock softly at their moorings.
The quickest way to the point is past the old railway station, then up the cliff path.
Player: Midnight, then. Whoever you are, I'll be there.
But as she reaches the station, she stops.
background story_bg_station
sound sfx_bell volume 0.5
The platform lamp is lit. And somewhere out in the dark, a train whistle answers the town clock.
Player (shocked): The last train came in hours ago. Who's on that one?
book save S1B1 playerName, sawPhoto, theoTold, clues
hide dialog
chapter complete 1 story 1 book 1
to catalog
