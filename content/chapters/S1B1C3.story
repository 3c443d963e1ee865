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

== Start
about: The chapter's start point: the foot of the stair. Whether Wren and Theo came along is read from the book's save.
save Start id 1 start
book load S1B1
restore name Player stage Stage from playerName
restore look Player
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel
wardrobe button on
restore faces Player
music 1 loop fade 1.5 into musicIndex
background story_bg_lighthouse
The door sticks, then gives. Inside, an iron stair curls up and up into the light.
show Player left neutral
if walkedWithWren == true
    show Wren right smile
    Wren: Mind the last steps. I'll wait by the door: this part is yours.
else
    Player: Wren's key is cold in my hand. Whatever waits up there, I'm meeting it alone.
if theoCame == true
    show Theo middle worried
    Theo: A hundred and twelve steps. I read that somewhere. I wish I hadn't.
    Player: Stay close, then.
{$playerName} climbs. Her footsteps ring on the iron. The humming above her never stops.
Ninety steps. A hundred. The air grows warm and smells of oil and brass polish.
-> LampRoom

== LampRoom
about: The lamp room: Mum.
save LampRoom id 2
music from musicIndex loop fade 0
restore name Player stage Stage from playerName
restore look Player
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel
wardrobe button on
background story_bg_lamproom
show Player left neutral
hide Wren
if theoCame == true
    show Theo middle neutral
At the top, a woman is polishing the great lens, humming a tune {$playerName} has known all her life.
show Mum right neutral
She turns. The lantern light catches grey hair, and a face {$playerName} has only ever seen in old photographs.
Player (shocked): Mum?
Mum (surprised): Oh... oh, my love. Look at you.
Mum (sad): Look at you. You're grown.
if theoCame == true
    Theo (surprised): Mum? That's... she's... {$playerName}, is that really her?
    Mum (sad): Theo. My baby. You were this big. You fitted in a bread basket.
    Theo (sad): I don't remember you. I'm sorry. I don't remember you at all.
    Mum: That's all right, love. That's my fault, not yours.
if sawPhoto == true
    Player (sad): I found the photograph. From last spring. You were waving.
    Mum: I was waving at the bakery. I wave at it every day. I never thought anyone would see.
Player: You were here. All this time, at the edge of town, and you never once came down.
Twenty years of questions crowd into {$playerName}'s throat.
* Why didn't you come home? -> WhyNot
* I missed you every day -> MissedYou

== WhyNot
about: Anger first: Mum explains the storm.
Player (angry): Why? Why didn't you come home? Gran told us you'd gone away. We thought you didn't want us!
Mum (sad): I know. I asked her to tell you that. It was the worst thing I ever asked of anyone.
Mum: The night of the great storm, Theo had a fever. I left the lamp to go to him. Just for two hours.
Mum: While I was gone, the lamp went dark. And three boats were lost on the rocks below.
Mum: I couldn't face the town. I couldn't face you. So I promised the sea I'd never leave the lamp again.
Player (sad): So you stayed up here. For twenty years.
-> TheLetter

== MissedYou
about: Love first: Mum holds her.
set mumBond = 1
Player (sad): I missed you. Every single day. Even the days I pretended I didn't.
Mum (sad): Come here. Oh, come here, love.
Mum's arms are thin and strong, and she smells of lamp oil and the sea.
Mum: The night of the great storm, I left the lamp for two hours. Theo was burning up with fever.
Mum: When I came back, it was dark. Three boats went onto the rocks. Three families.
Mum: I swore no boat would be lost again while I could keep the lamp. So I stayed.
Player: And you let us think you'd left us.
Mum (worried): It was easier to let them think I'd given up on the town. Easier for me, anyway.
-> TheLetter

== TheLetter
about: The turn: Mum did not write the letter.
show Player left neutral
show Mum right neutral
Player: Well. You wrote to me in the end. That's something.
Mum (surprised): Wrote to you? Love, I haven't written a letter in twenty years.
sound sfx_paper volume 0.7
{$playerName} holds out the sketch. Mum takes it, and her hands begin to shake.
Mum (worried): That's my lighthouse. But this isn't my hand. I can't draw a straight line.
Player: Then who sent it? Who else knows you're here?
Mum: Two people. Only two. And I made them both promise never to say.
if wrenHint == true
    Player: One of them is Wren, isn't it? And the other one keeps the harbour's books.
    Mum (surprised): Wren talks too much. She always did.
else
    Mum: Don't ask me who, love. A promise is a promise. Even a foolish one.
Mum stares at the line on the letter. {i}The lamp still turns.{/i}
Mum (sad): Whoever wrote this knows something I don't. I can feel it.
-> LightIt

== LightIt
about: The lamp must be wound for the night: a choice to learn how.
save LightIt id 3
music from musicIndex loop fade 0
restore name Player stage Stage from playerName
restore look Player
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel
wardrobe button on
background story_bg_lamproom
show Player left neutral
show Mum right neutral
Below them the clockwork groans. The great lens slows in its turning.
Mum (worried): It wants winding. Every four hours, every night. My knees don't like the crank as much as they used to.
The lamp is slowing down.
* Let her wind it -> LetHerWork
* [10 gems] Light the lamp together -> LightTogether

== LetHerWork
about: Mum winds the lamp alone.
set litTheLamp = false
{$playerName} watches her mother lean into the iron crank, once, twice, twenty times.
The lens picks up speed. The beam goes sweeping out across the black water again.
Mum: There. Good as new. Well, good as old.
-> Meet

== LightTogether
about: The premium reward: Mum teaches the player to keep the lamp.
set litTheLamp = true
set mumBond += 1
Mum (happy): Here. Put your hands on mine. Feel the weight of it.
Together they lean into the crank. The clockwork catches, and the whole room begins to hum.
Mum: Now the wick. Trim it square, never slanted, or it smokes the glass.
Mum: Now open the valve, a quarter turn. Gently. She's older than both of us.
sound sfx_bell volume 0.5
The flame leaps up white and clear, and the lens throws it out to sea, ten miles and more.
Player (happy): It's beautiful. I did that. We did that.
Mum (happy): You've got Gran's hands. Bread hands. Steady.
toast "A keeper's secret" "{$playerName} knows how to wind and light the lamp." banner ToastBanner for 2.5
-> Meet

== Meet
about: A picture choice: how the two of them spend the rest of the night.
show Player left neutral
The lamp swings round, and for a moment the whole harbour shines below them.
hide dialog
@VisualMenu
    _optionSelect: Option2
    _commonText: "How do you meet her?"
    visualMenuController: VisualMenuPanel
    _visualMenuOption: [{"_choiceDesText":"Ask her to come home","_premiumValue":"0","_clothsImage":"outfit3","_faceImage":"face_tone1_happy","_bodyImage":"body_tone1","_frontHairImage":"hair1_front","_backHairImage":"hair1_back","_isPreminumChoice":false,"_targetBlock":"ComeHome"},{"_choiceDesText":"Watch the light with her","_premiumValue":"0","_clothsImage":"outfit3","_faceImage":"face_tone1_sad","_bodyImage":"body_tone1","_frontHairImage":"hair1_front","_backHairImage":"hair1_back","_isPreminumChoice":false,"_targetBlock":"WatchTheLight"}]

== ComeHome
about: The ask: come home.
show Player left neutral
show Mum right neutral
Player: Come home, Mum. The lamp can spare you for breakfast.
Mum (sad): Not yet, love. Not while the boats still need it.
Player: Then I'll bring breakfast here. Every morning, if I have to.
Mum (happy): Only if you teach me that bread. Mine always comes out like a doorstop.
set mumBond += 1
-> Dawn

== WatchTheLight
about: Silence together.
show Player left neutral
show Mum right neutral
{$playerName} sits beside her on the cold floor. Neither speaks while the beam sweeps the sea, again and again.
Mum: Every turn, I looked for your window. Every turn, it was lit.
Player: I leave the light on in the shop at night. I never knew why. Gran always did.
Mum (sad): Gran did it for me. So I'd know you were safe.
set mumBond += 1
-> Dawn

== Dawn
about: Dawn on the gallery, and a notice on the door below.
save Dawn id 4
music from musicIndex loop fade 0
restore name Player stage Stage from playerName
restore look Player
wardrobe Player stage Stage hair OverarchingHairPanel outfit OverarchingOutfitPanel
wardrobe button on
background story_bg_lighthouse
music 2 loop fade 2.0 into musicIndex
show Player left neutral
show Mum right neutral
By the time the sun climbs over the harbour, the lamp is resting and the kettle in the keeper's room is singing.
Mum: Look, love. There's the bakery roof. And the church. And Silas's office, with the lamp still on.
Player: Silas? The harbourmaster?
Mum (neutral): He's an early riser. Always was.
Mum squints at the sea, and rubs her eyes. Then she rubs them again.
Player: Mum? Your eyes...
Mum (worried): It's nothing. They get tired, that's all. Everything gets tired.
Far below, two men in yellow jackets are walking up the cliff path with a measuring pole.
One of them takes out a hammer and nails a white sheet of paper to the lighthouse door.
Player: What are they doing?
sound sfx_paper volume 0.6
When {$playerName} runs down the hundred and twelve steps, the men are gone. The paper flaps in the wind.
{b}NOTICE. By order of the Harbour Board, this structure will be demolished at summer's end.{/b}
Player (angry): Demolished. They can't. Not now. Not when I've only just found her.
if theoCame == true
    show Theo middle worried
    Theo: Summer's end. That's the week of the Harbour Lights festival.
Player: Then we have until the festival. That's enough. It has to be.
book save S1B1 mumBond, litTheLamp
hide dialog
chapter complete 3 story 1 book 1
to catalog
