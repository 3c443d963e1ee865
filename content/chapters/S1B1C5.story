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

== Start
about: The chapter's start point: the harbour on festival evening, and a dress for the night.
save Start id 1 start
book load S1B1
restore name Player stage Stage from playerName
restore look Player
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel
wardrobe button on
restore faces Player
music 2 loop fade 1.5 into musicIndex
background story_bg_festival
Festival night. Lanterns hang over the water in long bright strings, and the whole town is on the harbour wall.
show Player left neutral
show Theo right grin
Theo: Last call for the race! I'm crewing on the Skylark, and we are going to win.
Player (happy): You're going to be seasick, is what you're going to be.
Theo: Seasick and victorious. Are you dressing up? Everyone dresses up for Harbour Lights.
hide Theo
hide dialog
@ShowSituationalCustomisation_Outfits
    SitiationalCustomizationOutFitPanel: SituationalOutfitPanel
    targetBlockGoAsIn: DressAsItIs
    character: Player
    stage: Stage
    _playerOutFitData: [{"IsPremium":false,"PremiumValue":0,"_playerOutFitData":{"_outfitIndex":1},"targetBlock":"DressSummer"},{"IsPremium":true,"PremiumValue":8,"_playerOutFitData":{"_outfitIndex":3},"targetBlock":"DressGown"}]

== DressSummer
about: The summer dress.
Player (happy): The summer dress. Gran bought it for me the last festival she saw.
-> Festival

== DressGown
about: The evening gown.
Player (happy): The gown. If the whole town's watching the light tonight, they can watch me too.
-> Festival

== DressAsItIs
about: No change.
Player: No. I might have to run tonight.
-> Festival

== Festival
about: The festival, and the storm breaking over it.
keep outfit
save Festival id 2
music from musicIndex loop fade 0
restore name Player stage Stage from playerName
restore look Player
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel
wardrobe button on
background story_bg_festival
show Player left neutral
The fleet goes out at eight, twenty small boats with lanterns at their masts, racing for the buoy and back.
show Wren right neutral
Wren: Pike's on the harbour wall with her folder. She's looking at the point every two minutes.
Player: And the lamp?
Wren (serious): Nothing yet. Your mother lights it at nine. She's never once been late.
At half past eight, the first drops fall. At quarter to nine, the wind turns and the sea goes white.
sound sfx_bell
background story_bg_storm
music 1 loop fade 1.5 into musicIndex
vibrate
The storm comes in all at once, the way the old storms did. Lanterns swing and snap. People run for cover.
Player (shocked): The boats. The boats are still out there!
Wren (surprised): And the point is dark. {$playerName}, the point is dark!
Nine o'clock strikes. The lighthouse stays black against the storm.
* Run for the cliff path -> RunPath
* Take Wren's night train -> NightTrain

== RunPath
about: On foot up the cliff path, in the storm.
set walkedWithWren = false
{$playerName} runs. Along the harbour wall, past the station, up the cliff path, with the rain like gravel in her face.
Player: Left foot here. Not there. Wren said. Which half, which half...
She falls once, hard, and gets up again with her knees bleeding.
-> LampRoom

== NightTrain
about: By Wren's train to the point halt.
set walkedWithWren = true
Wren (serious): Come on! The engine's still warm. I'll have you at the point halt in four minutes.
sound sfx_bell volume 0.6
The little train screams through the storm with every lamp blazing, Wren at the controls, {$playerName} clinging to the rail.
Wren: Hold on to something! This is not regulation!
At the point halt, Wren stays with the train. {$playerName} runs the last stretch alone.
-> LampRoom

== LampRoom
about: The dark lamp room: Mum cannot light it.
save LampRoom id 3
music from musicIndex loop fade 0
restore name Player stage Stage from playerName
restore look Player
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel
wardrobe button on
background story_bg_lamproom
music 1 loop fade 1.5 into musicIndex
hide Wren
show Player left neutral
The lamp room is dark and freezing. The glass is streaming. The great lens is still.
show Mum right worried
Mum: {$playerName}? Is that you? I can't see it, love. I can't see the wick. My eyes...
Mum (sad): I've tried three times. I've burnt my fingers. I can't do it. Not tonight.
Player: Then I will.
if litTheLamp == true
    Player: Crank first. Wick trimmed square, never slanted. Valve a quarter turn. Gently.
    Mum (happy): You remembered. You remembered all of it.
else
    Mum (worried): The crank first. Then the wick. Trim it square. Then the valve, a quarter turn.
    Player: Crank. Wick. Valve. Square. Quarter. I've got it.
{$playerName} leans into the crank until her arms burn. The clockwork catches. The lens begins to turn.
sound sfx_bell volume 0.5
The flame leaps up white. The beam goes out over the storm, over the rocks, over the twenty little boats.
But the glass outside is thick with salt, and the light comes through it dim and smeared.
Mum (worried): The gallery glass. It needs clearing, or they'll never see it through this.
Outside, the gallery rail shakes in the wind.
* Stay with Mum at the lens -> StayInside
* [15 gems] Climb out on the gallery -> Gallery

== StayInside
about: Keeping the flame steady inside.
Player: I'm not leaving you. We'll keep the flame as high as it goes.
Mum: Higher, then. Open the valve all the way. Just this once.
The flame roars. Even through the salt, the beam is a blade of light across the sea.
-> Fleet

== Gallery
about: The premium reward: the gallery in the storm.
set mumBond += 1
Player: Hold the flame. I'm going out.
Mum (worried): {$playerName}, no!
The gallery door bangs open in the wind. {$playerName} clips her belt to the rail and wipes the great windows with her sleeves.
vibrate
One pane. Two. Five. The salt comes away in long grey streaks.
And the light pours out clean and white, so bright that down in the harbour the whole crowd gasps.
toast "The light is clear" "Every boat on the water can see the point." banner ToastBanner for 2.5
Player (happy): They can see it! They can see it from the harbour!
Mum (happy): That's my girl. That's Gran's girl.
-> Fleet

== Fleet
about: The boats come home.
save Fleet id 4
music from musicIndex loop fade 0
restore name Player stage Stage from playerName
restore look Player
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel
wardrobe button on
background story_bg_lamproom
music 2 loop fade 2.0 into musicIndex
show Player left neutral
show Mum right neutral
One by one, the little lanterns out on the water turn towards the light.
One by one, they round the point, away from the rocks, into the harbour.
Player: Eighteen. Nineteen... Where's the Skylark? Where's Theo?
Mum (worried): There. Look. The last one, coming round now.
The Skylark comes home last, her mast snapped, her crew bailing with buckets, and every one of them cheering.
Player (sad): He's safe. He's safe.
Mum (sad): Every boat. Every single boat. Like it should have been twenty years ago.
sound sfx_bell volume 0.5
Footsteps on the stair. Someone heavy, climbing slowly, breathing hard.
show Silas middle sad
Silas: I saw the light from the harbour office. I came as fast as I could. Is everyone...
Mum (surprised): Silas. You climbed the stair. You haven't climbed it in twenty years.
if clues >= 2
    Player (neutral): You wrote the letter, Silas. I know you did.
    * Tell him what you know -> Accuse
    * Let him tell it himself -> LetHimSpeak
else
    Silas stands in the doorway, dripping, with his cap in his hands.
    * Ask him why he came -> LetHimSpeak
    * Ask him about the letter -> Accuse

== Accuse
about: The player puts the pieces together.
Player: The sketch is drawn just like the charts on your office wall. And the paper smelt of lamp oil.
if sawPhoto == true
    Player: The photograph of Mum had the harbour office stamp on the back.
if hasLogbook == true
    Player: And the log. Every storm night, for twenty years, in your hand.
if wrenHint == true
    Player: And Wren, your sister, waiting at the station because you asked her to.
Player: You sent me that letter. Why?
Silas (sad): Because I'm the reason the lamp went dark.
-> Truth

== LetHimSpeak
about: Silas tells it in his own time.
Silas (sad): I need to say something. I should have said it twenty years ago.
Silas: The letter under your door. The sketch. That was me.
Player (shocked): You?
Silas: Because I'm the reason the lamp went dark.
-> Truth

== Truth
about: The book's answer: the oil was cut off, and Silas wrote the letter.
show Silas middle sad
Silas: The week of the great storm, the Board ordered the lamp shut for a trial of the new buoy. I signed the order. I stopped the oil.
Silas: The buoy failed. The lamp had nothing in it to burn. Your mother was never to blame.
Mum (surprised): It was empty? The night I came back, it was empty?
Silas: It was empty before you ever left it. I was young and afraid, and when you blamed yourself, I let you.
Silas: I've carried oil up this path every month since. I've written down every night you kept the light.
Silas: But your eyes are going, and the Board was coming, and you'd never ask for help. So I asked for you.
Silas (sad): I wrote to the one person I knew would come.
For a long time there is only the storm, and the turning of the lamp.
if mumBond >= 2
    Mum (sad): Twenty years, Silas. Twenty years I could have been at home with my children.
    Mum: But I've had my daughter back for three days, and that's because of you too.
    Mum (happy): Come here, you old fool.
else
    Mum (sad): I don't know what to say to you, Silas. I don't know yet.
    Mum: Ask me tomorrow. Or the day after. I've waited twenty years. You can wait a while.
Silas looks at {$playerName}, not at Mum, as if she is the one who must decide.
* Forgive him -> Forgive
* Let Mum decide in her time -> MumDecides

== Forgive
about: The player forgives him.
Player: You brought her back to us. Whatever you did then, that's what you did now.
Silas (smile): Your gran would have clipped my ear. And then given me a bun.
-> Morning

== MumDecides
about: Forgiveness left to Mum.
Player: It isn't mine to forgive, Silas. It's hers.
Silas (sad): I know. Thank you for letting me say it, at least.
-> Morning

== Morning
about: Festival morning: the lighthouse stays, and Mum comes home.
save Morning id 5
music from musicIndex loop fade 0
restore name Player stage Stage from playerName
restore look Player
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel
wardrobe button on
background story_bg_festival
music 2 loop fade 1.5 into musicIndex
hide Silas
hide Wren
show Player left neutral
By morning the storm has blown itself out, and the harbour is full of broken lanterns and cheerful people.
Councillor Pike comes up the cliff path in borrowed boots and stands at the lighthouse door for a long time.
{i}The Board has reconsidered. The point light stays. And it will need a keeper. Two, perhaps.{/i}
if toldTown == true
    Down at the harbour, the whole town is waiting for Mum. Someone has painted a banner: {b}WELCOME HOME, KEEPER{/b}.
else
    Down at the harbour, word has got round. People are waiting at the foot of the path, shy, hats in hand.
show Mum right happy
show Theo middle grin
Theo: Mum! We won! Well, we came last. But we came home, which is a kind of winning.
Mum (happy): Theo. My baby. You're soaking.
Theo (grin): I'm a sailor now. Sailors are always soaking.
Player: Breakfast, then? At the bakery? The lamp can spare you for an hour.
Mum (happy): Only if you teach me that bread. Mine always comes out like a doorstop.
hide Theo
sound sfx_paper volume 0.6
On the doormat the next morning lies a second envelope. No stamp. No sender. A different hand entirely.
Player (shocked): Oh, you have got to be joking.
book save S1B1 mumBond, walkedWithWren
hide dialog
chapter complete 5 story 1 book 1
to catalog
