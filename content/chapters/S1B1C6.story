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

== Start
about: The chapter's start point: the bakery the morning after the festival, and the second envelope.
save Start id 1 start
book load S1B1
restore name Player stage Stage from playerName
restore look Player
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel
wardrobe button on
restore faces Player
music 0 loop fade 1.5 into musicIndex
background story_bg_bakery
The morning after Harbour Lights, the bakery smells of cinnamon, wet coats and lamp oil.
show Player left neutral
The second envelope lies on the counter where {$playerName} dropped it. No stamp. No sender.
Player: It isn't wax pencil this time. It's ink. Round letters, leaning a little to the left.
Player (shocked): I know this hand. Every recipe card in this shop is written in it.
Player (sad): It's Gran's.
show Mum right neutral
Mum sits at the corner table with a cup of tea she hasn't touched, as if the bakery might vanish if she blinks.
Mum (surprised): Mother's hand? But she's been gone since the winter, love.
show Theo middle neutral
if theoTold == true
    Theo (worried): Another letter. That's it. I'm nailing the letterbox shut.
else
    Theo (grin): Let me guess. More double glazing?
    Player (embarassed): You are never letting that go, are you?
Mum (sad): Open it, love. Whatever she wanted to say, she's waited long enough.
Three pairs of eyes are on the envelope.
* Read it aloud to them -> ReadAloud
* Read it to yourself first -> ReadAlone

== ReadAloud
about: The letter read to Mum and Theo together.
set readAloud = true
set mumBond += 1
Player: We read it together. No more secrets in this family.
sound sfx_paper volume 0.8
{i}My darlings. If this has found you, the lamp is lit, your mother is home, and Wren has kept her word.{/i}
{i}I knew where she was. From the first winter. I climbed to her every Sunday, when the train doesn't run.{/i}
Mum (sad): Every Sunday. A loaf under her arm, and her knees complaining all the way up.
Theo (surprised): Gran knew? The whole time?
-> Gran

== ReadAlone
about: The letter read alone at the window first.
set readAloud = false
Player: Give me a minute. Just one.
sound sfx_paper volume 0.8
{$playerName} takes the letter to the window, where the shop light has burned every night of her life.
{i}My darling. If this has found you, the lamp is lit, your mother is home, and Wren has kept her word.{/i}
{i}I knew where she was. From the first winter. I climbed to her every Sunday, when the train doesn't run.{/i}
Player (sad): You knew, Gran. All that time, you knew.
-> Gran

== Gran
about: The rest of Gran's letter: the light in the shop window, and what she asks of them.
save Gran id 2
music from musicIndex loop fade 0
restore name Player stage Stage from playerName
restore look Player
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel
wardrobe button on
background story_bg_bakery
show Player left neutral
show Mum right neutral
{i}I left the shop light on every night so she would know you were safe. Keep it burning for me.{/i}
{i}I gave this letter to Wren the week I fell ill, and made her promise to wait. Wren keeps her promises, even the heavy ones.{/i}
if sawPhoto == true
    Player: The photograph of you waving, with the harbour office stamp. Gran took it, didn't she?
    Mum (happy): She did, last spring. Silas printed it for her. She wanted you to have proof, one day.
{i}The town owes your mother the truth, and Silas owes it most. Stand by them both. The lamp still turns.{/i}
Player (shocked): The lamp still turns. It was Gran's saying, all along. Silas only borrowed it.
if readAloud == true
    Mum (sad): She said it to me every Sunday, at the top of the stair. Every single Sunday.
else
    Player (sad): I'll read the rest to them later. When I can do it without crying into the pastry.
-> Harbour

== Harbour
about: Sundown on the harbour wall: Silas tells the town the truth about the oil.
save Harbour id 3
music from musicIndex loop fade 0
restore name Player stage Stage from playerName
restore look Player
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel
wardrobe button on
background story_bg_festival
music 1 loop fade 1.5 into musicIndex
hide Mum
hide Theo
show Player left neutral
At sundown the harbour wall is crowded again under the festival's broken lanterns, but nobody has come for a race.
show Silas right sad
Silas stands on an upturned fish crate with his white cap in his hands. He has never looked so small.
Silas: I have something to tell this town. I should have told it twenty years ago.
if toldTown == true
    A murmur runs along the wall. They know who kept the light. They don't know why it ever went out.
else
    A murmur runs along the wall. Since festival night, the whole town has been asking who kept the light.
show Wren middle serious
if wrenHint == true
    Wren: I told you I talk too much, love. Today my brother does the talking.
else
    Wren: My brother. Stubborn as the tide and twice as slow. Let him say it.
Silas: The week of the great storm, I signed the Board's order. I stopped the oil to the point light.
Silas (sad): The lamp went dark because of me. Not because of her. Never because of her.
if clues >= 2
    Player: I worked it out on festival night. Hearing him say it to the whole town is something else.
Silas looks down at {$playerName}, on the cobbles at the foot of the crate.
* Stand beside Silas -> StandBeside
* Let him face them alone -> FaceAlone

== StandBeside
about: The player climbs up beside him, and the town listens to them both.
set stoodWithSilas = true
{$playerName} steps up onto the crate beside him. It wobbles. Silas takes her elbow.
Player: He carried oil up that path every month for twenty years. He wrote down every night the lamp was lit.
if hasLogbook == true
    Player: It's all in the harbour log. I've read it. Every storm, every boat home.
Player: My mother blamed herself for long enough. Don't you start blaming him instead.
Silas (sad): Thank you, {$playerName}. I don't deserve it.
Player: No. But Gran asked me to, and I never could say no to Gran.
-> Families

== FaceAlone
about: Silas faces the town alone, as he wished.
set stoodWithSilas = false
{$playerName} stays where she is. This is his to say.
Silas: I let a good woman carry my shame up a hundred and twelve steps. I'll carry it down again now.
Old Bill pushes through the crowd. {i}I saw that light blink, the night of the autumn gale. They all said I'd been at the rum.{/i}
Silas (sad): You hadn't, Bill. It was her. It was always her.
-> Families

== Families
about: The three families of the lost boats, and a look for the windy evening.
hide Silas
hide Wren
show Player left neutral
Three families have come down to the wall today. Old Mrs Kettle, whose husband sailed the Marigold, takes {$playerName}'s hand in both of hers.
{i}Tell your mother to light the lamp for them tonight. For all three boats. We'll watch from the wall.{/i}
Player: I'll tell her. We'll light it together.
The wind off the point is rising again. Up on the gallery tonight, it will be wild.
hide dialog
@ShowSituationalCustomisation_Hairs
    SitiationalCustomizationHairPanel: SituationalHairPanel
    targetBlockGoAsIn: HairAsItIs
    character: Player
    stage: Stage
    _playerHairData: [{"IsPremium":false,"PremiumValue":0,"_playerHairData":{"_hairIndex":4},"targetBlock":"HairBraided"},{"IsPremium":true,"PremiumValue":8,"_playerHairData":{"_hairIndex":5},"targetBlock":"HairCurly"}]

== HairBraided
about: A braid for the gallery.
Player (happy): The braided crown. It held at midnight on the point. It'll hold tonight.
-> Dusk

== HairCurly
about: Curls for the gallery.
Player (happy): Curls. Gran always said a keeper should be seen from the sea.
-> Dusk

== HairAsItIs
about: No change.
Player: No. The lamp doesn't care what my hair does.
-> Dusk

== Dusk
about: Nightfall in the lamp room: the three lost boats, and the chapter's premium choice.
keep hair
save Dusk id 4
music from musicIndex loop fade 0
restore name Player stage Stage from playerName
restore look Player
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel
wardrobe button on
background story_bg_lamproom
music 2 loop fade 2.0 into musicIndex
show Player left neutral
show Mum right neutral
By nightfall the lamp room glows gold. The great lens waits, polished until it rings.
if theoCame == true
    show Theo middle grin
    Theo: A hundred and twelve steps. Still awful. Still worth it.
else
    show Theo middle surprised
    Theo: So this is it. A hundred and twelve steps. You might have warned me.
    Player (happy): I did warn you. You were eating.
if walkedWithWren == true
    Wren brought them to the point halt on the evening train, every lamp of it lit, and waits below with the engine ticking.
else
    They came up the cliff path on foot, the way {$playerName} ran it in the storm. Her knees still remember.
Mum (worried): My eyes are worst at dusk, love. I can see the flame. I can't see the wick.
Mum: Mrs Kettle wants the lamp lit for the three boats. It's a small thing to ask, after twenty years.
Down on the harbour wall, three families stand with the whole town behind them.
* Light the lamp for all three -> LampForThem
* [20 gems] Hang a lantern for each lost boat -> Lanterns

== LampForThem
about: The lamp is lit for the three lost boats.
set lanterns = false
Player: We light the whole lamp for them. All three at once.
Mum (sad): The Marigold. The Sea Pink. The Brothers Alba. I say their names every night. I never told anyone.
-> Lighting

== Lanterns
about: The premium reward: three lanterns on the gallery, one for each lost boat.
set lanterns = true
set mumBond += 1
{$playerName} unpacks three ship's lanterns from Theo's rucksack, bought from the chandler that afternoon.
Player: One for the Marigold. One for the Sea Pink. One for the Brothers Alba.
Mum (surprised): You know their names.
if hasLogbook == true
    Player: They're in the harbour log, on the page where the ink ran. I'll never forget them now.
else
    Player: Mrs Kettle told me. She said nobody had said them out loud in twenty years.
They carry the lanterns out onto the gallery and hang them on the rail: three small lights above the great one.
Down on the wall, one lantern lifts in answer. Then three. Then a long bright string of them, like festival night.
Mum (happy): Look. They're answering. The whole town is answering.
toast "Three lights on the gallery" "The town answered for the Marigold, the Sea Pink and the Brothers Alba." banner ToastBanner for 2.5
-> Lighting

== Lighting
about: The keeper's key: who keeps the lamp from now on.
save Lighting id 5
music from musicIndex loop fade 0
restore name Player stage Stage from playerName
restore look Player
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel
wardrobe button on
background story_bg_lamproom
show Player left neutral
show Mum right neutral
Mum takes a big iron key from her apron, on a loop of tarred string: the key of the lamp room.
Mum: The Board wants two keepers. Pike wrote it down, so it must be true.
Mum (sad): My eyes won't mend, love. But they're good enough to watch a light from a bakery window.
if litTheLamp == true
    Player: Crank. Wick trimmed square. Valve a quarter turn. You taught me on the very first night.
else
    Player: Crank, wick, valve. I learned it in a storm. I can learn it properly now.
Mum holds the key out on her open palm.
* Take the keeper's key -> TakeKey
* Share it between you -> ShareKey

== TakeKey
about: The player becomes the keeper, and Mum goes home.
set keptKey = true
Player: I'll take it. Go home, Mum. Your room over the shop has waited twenty years.
Mum (happy): Home. Oh, love. I've forgotten what a bed with no draught feels like.
Theo (grin): And I'll carry the oil. Someone in this family has to have muscles.
-> Ending

== ShareKey
about: Two keepers: the key shared.
set keptKey = false
Player: Keep it with me. It can hang on the nail by the shop door, and whoever's turn it is takes it up the hill.
Mum (happy): Two keepers, then. Just as Pike said.
-> Ending

== Ending
about: The lamp is lit by the new keeper; the book's last scene.
show Player left neutral
{$playerName} leans into the crank. The clockwork catches, and the flame leaps up white and clear.
sound sfx_bell volume 0.5
The beam sweeps out over the harbour wall, over three families and a whole town with their faces turned to the point.
if lanterns == true
    Above it, on the gallery rail, three small lanterns burn for three boats that never came home.
if mumBond >= 3
    Mum (happy): Gran would be so proud of you. I'm proud of you. I'm just... proud.
else
    Mum (sad): There. Now I can stop counting the turns.
if stoodWithSilas == true
    Far below, on the harbour office step, Silas lifts his white cap to the light. {$playerName} waves back.
else
    Far below, a lone figure in a white cap stands on the harbour office step, watching the light.
if keptKey == true
    The iron key hangs at {$playerName}'s belt now, still warm from Mum's hand.
else
    The iron key goes home to the nail by the shop door, to wait for whoever's turn it is.
That night, and every night after, two people climb the hundred and twelve steps to wind the lamp.
And in the bakery window on Quay Street, the light stays on until morning.
Player: The lamp still turns. And so do we.
book save S1B1 mumBond
hide dialog
chapter complete 6 story 1 book 1
to catalog
