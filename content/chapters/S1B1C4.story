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

== Start
about: The chapter's start point: the bakery the next morning.
save Start id 1 start
book load S1B1
restore name Player stage Stage from playerName
restore look Player
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel
wardrobe button on
restore faces Player
music 0 loop fade 1.5 into musicIndex
background story_bg_bakery
The bakery opens late that morning, for the first time in fifty years.
show Player left neutral
show Theo right neutral
if theoCame == true
    Theo: I didn't sleep. I kept thinking, our mum makes tea. Our mum has a kettle. Our mum is real.
    Player (happy): She is real. And she's stubborn. I think that's where we get it.
else
    Player: Theo. Sit down. I need to tell you something, and you need to not drop that tray.
    So {$playerName} tells him. The lighthouse, the humming, the grey-haired woman at the lens.
    Theo (surprised): Mum. Up there. This whole time.
    Theo (sad): And you went without me.
    Player (sad): I know. I'm sorry. I won't do it again.
Theo (neutral): So what do we do about the notice?
Player: The Harbour Board meets tonight in the town hall. We go. We tell them the light still matters.
Theo: They'll want proof. Councillor Pike wants proof before she'll believe it's raining.
Player: Then we find proof. Someone in this town must have written down what that lamp has done.
Theo: Silas keeps the harbour log. Every boat in, every boat out, since forever.
Theo is already reaching for his coat.
* Tell Theo to mind the shop -> TheoMinds
* Bring Theo along -> TheoAlong

== TheoMinds
about: Theo stays at the bakery.
Player: Somebody has to mind the shop, or Mrs Alder will riot.
Theo (grin): Fine. But if Silas is rude to you, I'm burning his loaf on purpose.
hide Theo
-> Office

== TheoAlong
about: Theo goes to the harbour office too.
Player: Come on. The bread can wait an hour.
Theo (grin): Those are words I never thought I'd hear you say.
-> Office

== Office
about: The harbour office: Silas and the log.
save Office id 2
music from musicIndex loop fade 0
restore name Player stage Stage from playerName
restore look Player
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel
wardrobe button on
background story_bg_office
show Player left neutral
show Silas right neutral
The harbour office smells of tar, coffee and old paper. Charts cover every wall.
Silas: {$playerName}. You're early for bread, and late for the tide. What is it?
Player: I need the harbour logs. The old ones. Twenty years of them.
Silas (stern): Those are Board records. Not for reading over breakfast.
Player: They want to pull the lighthouse down. I need to show them it still saves boats.
Silas (neutral): Who says it saves anything? That lamp's been dark since...
Player: Since the great storm. I know. Except it isn't dark. You know it isn't. I think you've always known.
Silas looks at her for a long time. Outside, the gulls argue on the roof.
Silas is weighing something heavy.
* Appeal to his heart -> Appeal
* Show him the sketch -> ShowSketch

== Appeal
about: A plea: Silas softens.
Player: Gran said you were the kindest man on the harbour. She said you carried her flour sacks for ten years and never let her pay.
Silas (sad): Your gran said a lot of things. Most of them true.
Silas: All right. All right. The logs are on the shelf behind you. Don't crease them.
-> Logs

== ShowSketch
about: The sketch: the lines on it match the charts on the wall.
sound sfx_paper volume 0.7
{$playerName} lays the sketch on his desk. Then she looks up at the charts on the wall.
The same careful pencil. The same little waves drawn like commas. The same crooked stones on the point.
Player: Silas. Did you draw these charts?
Silas (stern): Every one. Forty years of them. Why?
{$playerName} says nothing. She just looks from the sketch to the wall, and back again.
set clues += 1
Silas (neutral): The logs are on the shelf behind you. Take what you need, and take that drawing with you.
-> Logs

== Logs
about: The logbooks, and a premium choice to read the oldest one.
show Player left neutral
show Silas right neutral
The shelf holds forty years of harbour logs, bound in green cloth, fat with weather.
Silas: The one you want is on the end. The year of the great storm. I'd rather you didn't open it.
The oldest logbook is warped, as if it was once soaked through.
* Take his word for it -> TakeHisWord
* [12 gems] Read the old logbook -> ReadLog

== TakeHisWord
about: Silas's word, without the log.
set hasLogbook = false
Player: Tell me, then. Does the light save boats?
Silas: Every storm for twenty years, somebody on that point has kept the lamp burning.
Silas (sad): And every storm for twenty years, every boat has come home. That's all you need to say to them.
-> Dressing

== ReadLog
about: The premium reward: what the log of the storm year really says.
set hasLogbook = true
set clues += 1
sound sfx_paper volume 0.8
{$playerName} opens the warped logbook at the night of the great storm. The ink has run, but the words are clear.
{i}Oil delivery to the point light cancelled. Lamp to be shut for electric buoy trial. By order.{/i}
Below it, in a shaking hand: {i}Lamp dark 9pm. Three boats lost. God forgive us.{/i}
Player (shocked): The lamp wasn't dark because Mum left it. It was dark because someone cut off its oil.
Player: Mum has blamed herself for twenty years. For something she didn't do.
Silas (sad): Put it down, {$playerName}. Please.
She turns the pages. Storm after storm, year after year, the same neat pencil line: {i}Point light lit. All boats home.{/i}
Player: Whoever wrote this kept every night she kept the lamp. Every single one.
Silas has turned to the window. His shoulders are shaking.
toast "The old logbook" "Twenty years of storms, and every boat home." banner ToastBanner for 2.5
-> Dressing

== Dressing
about: Getting ready for the town meeting: an outfit for the occasion.
background story_bg_bakery
show Player middle neutral
hide Silas
hide Theo
The meeting is at seven. At six, {$playerName} is still standing in front of Gran's mirror.
Player: I'm about to stand up in front of the whole town. I should look like someone they'll listen to.
hide dialog
@ShowSituationalCustomisation_Outfits
    SitiationalCustomizationOutFitPanel: SituationalOutfitPanel
    targetBlockGoAsIn: OutfitAsItIs
    character: Player
    stage: Stage
    _playerOutFitData: [{"IsPremium":false,"PremiumValue":0,"_playerOutFitData":{"_outfitIndex":2},"targetBlock":"OutfitSweater"},{"IsPremium":false,"PremiumValue":0,"_playerOutFitData":{"_outfitIndex":0},"targetBlock":"OutfitJacket"}]

== OutfitSweater
about: The knit sweater.
Player (happy): Gran's old sweater. Warm, and a bit floury. Like her.
-> TownHall

== OutfitJacket
about: The denim jacket.
Player (happy): The jacket. Sleeves rolled up. Ready to work.
-> TownHall

== OutfitAsItIs
about: No change.
Player: No. They can take me as I am, flour and all.
-> TownHall

== TownHall
about: The town meeting.
keep outfit
save TownHall id 3
music from musicIndex loop fade 0
restore name Player stage Stage from playerName
restore look Player
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel
wardrobe button on
background story_bg_townhall
music 1 loop fade 1.5 into musicIndex
show Player left neutral
The town hall is full. Fishermen in their good jumpers, shopkeepers, children on their parents' knees.
At the front, under the bunting, sits Councillor Pike of the Harbour Board, with a very large folder.
show Wren right neutral
Wren: Budge up. I've saved you a seat. I've been saving it since six.
Player: Wren! You came.
Wren (serious): Wouldn't miss it. I've ridden past that lighthouse every night for thirty years.
Councillor Pike taps her glass. The room falls quiet.
{i}The point light has been out of service for twenty years. It is unsafe. It costs money. It will come down.{/i}
{i}Does anyone wish to speak before the Board confirms?{/i}
show Player middle neutral
Player: I do.
Every face in the hall turns to {$playerName}.
* Tell them about Mum -> TellTown
* Speak for the boats -> ForTheBoats

== TellTown
about: The secret told: Mum has kept the light.
set toldTown = true
Player: That light isn't out of service. My mother has kept it lit, every storm, for twenty years.
A gasp. Then whispering, rising like a tide.
Player: She stayed up there because she thought the great storm was her fault. She gave up everything.
Wren (sad): It's true. I've carried her groceries up on the night train since the winter it happened.
-> Verdict

== ForTheBoats
about: The boats, not the keeper.
set toldTown = false
Player: Hands up, anyone who has been out on a storm night and seen a light on the point.
For a moment nobody moves. Then old Bill raises his hand. Then a fisherman at the back. Then six more.
Player: You all thought you'd imagined it. You didn't. That light has been bringing you home.
-> Verdict

== Verdict
about: What the Board decides, with or without the logbook.
show Player middle neutral
if hasLogbook == true
    Player: And here is the proof. The harbour's own log. Twenty years of storms. Every boat home.
    sound sfx_paper volume 0.7
    Councillor Pike reads for a long time. Her glasses slide down her nose.
    {i}This is... unexpected. The Board will think again.{/i}
else
    Councillor Pike purses her lips. {i}Sightings. Stories. The Board needs facts, young woman.{/i}
    Player (angry): Then come and see. On festival night. Stand on the harbour wall and watch.
{i}Very well. The Harbour Lights festival is in three days. If the point light burns that night, for all to see, we will reconsider.{/i}
{i}If it does not, the demolition goes ahead.{/i}
Player (happy): It'll burn. I promise you.
Outside, the wind has changed. Far out over the sea, the sky is turning the colour of a bruise.
vibrate
Wren (serious): Storm weather. Coming in fast. Three days, maybe less.
Player (neutral): The festival race. The whole fleet goes out on festival night.
Wren: And your mother can barely see the lens.
book save S1B1 hasLogbook, toldTown, clues, mumBond
hide dialog
chapter complete 4 story 1 book 1
to catalog
