// The effects' own walk plays this chapter in place of the first: each effect over the bakery.
characters: Player
backgrounds: story_bg_bakery, story_bg_storm
start: Start
var playerName = "Mira" public

== Start #17
save Start start #1
background story_bg_bakery #2-3
effect Rain after 0 #4
Rain on the bakery windows. #5
effect Mist after 0 #6
Mist comes in off the harbour. #7
effect Snow after 0 #8
Snow, out of season. #9
effect Sparkles after 0 #10
Sparkles, for a reward. #11
effect LampFlare after 0 #12
The lamp on the point flares. #13
effect Flash after 0.3 #14
A flash of lightning. #15
The end of the effects. #16
