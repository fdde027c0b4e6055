/*
 * Gives compile-time names to the paths of the game's pictures, sounds and fonts, so that a screen
 * writes a name and the compiler catches a misspelt one. Each screen or stage has its own nested
 * namespace, and the same short name may stand for a different file in each. Where order or
 * position matters the paths are gathered in arrays: the load lists of Sound and Intro and the
 * fill states of the cup in Stage10. Nothing here opens a file, so a wrong path still compiles and
 * shows up only when something tries to load it.
 */
#pragma once

// The game's asset files, relative to the resource root: pictures under "images/",
// sounds under "sounds/", fonts under "fonts/". The asset generator makes every one.
namespace KZAssets {

namespace Font {
// Inline gives the whole program one such constant however many sources include the header, and
// constexpr fixes the pointer as well as the text. Letter case is part of the path: Android looks
// assets up case-sensitively, so the capitals of this file name must match the file exactly.
inline constexpr const char* Title = "fonts/BMDOHYEON_ttf.ttf";
// The brush font of Stage 6's danger sign.
inline constexpr const char* Brush = "fonts/yisunshin.ttf";
}  // namespace Font

namespace Sound {
// Constants in this namespace have the same type as the picture paths, const char*, so the
// compiler accepts a sound where a picture is wanted and the reverse. The qualifier is what tells
// them apart: Sound::DrawerOpen is a noise, Stage1::DrawerOpen a picture.
inline constexpr const char* Bgm1 = "sounds/sound_bgm1.mp3";
inline constexpr const char* Bgm2 = "sounds/sound_bgm2.mp3";
// Counted as music although its name follows the Stage 8 effects: it stands in Music and not in
// Effects. There are three music files, while a stage's musicTrack is only 1, 2 or 0 for none, so
// track numbers and entries of Music do not pair off one to one.
inline constexpr const char* Stage8SawOst = "sounds/stage8_saw_ost.wav";

// From here to Water2 are the effects. A new one needs two edits, its constant here and its name
// in Effects below; with the first alone the code compiles, but the sound is missing from the
// preload list.
inline constexpr const char* BtnClickGame = "sounds/sound_btn_click_game.wav";
inline constexpr const char* BtnClick = "sounds/sound_btn_click.mp3";
inline constexpr const char* ResultFail = "sounds/sound_result_f.mp3";
inline constexpr const char* ResultSuccess = "sounds/sound_result_s.mp3";
// The extension belongs to the path and follows no rule by group: this failure sound is an mp3 and
// its success partner a wav. Converting a sound to another format therefore means changing its
// constant too.
inline constexpr const char* Type3Fail = "sounds/sound_type3_fail.mp3";
inline constexpr const char* Type3Success = "sounds/sound_type3_success.wav";
inline constexpr const char* Warning = "sounds/sound_warning.mp3";
inline constexpr const char* Stage8SawSmile = "sounds/stage8_saw_smile.wav";
inline constexpr const char* Stage8PlayGame = "sounds/stage8_playgame.wav";
inline constexpr const char* Stage8TapeClick = "sounds/stage8_tape_click.wav";
inline constexpr const char* Stage8TapePlay = "sounds/stage8_tape_play.wav";
// The one mp3 among the sounds with the Stage8 prefix; the others are wav files, so the extension
// cannot be copied from a neighbour.
inline constexpr const char* Stage8Safe = "sounds/stage8_safe.mp3";
inline constexpr const char* DrawerOpen = "sounds/sound_drawer_open.mp3";
inline constexpr const char* Jump = "sounds/sound_jump.wav";
inline constexpr const char* TreeAttack = "sounds/sound_tree_attack.mp3";
inline constexpr const char* DoorOpen = "sounds/sound_door_open.mp3";
inline constexpr const char* Switch = "sounds/sound_switch.mp3";
inline constexpr const char* ItemGet = "sounds/sound_item_get.mp3";
inline constexpr const char* Ladder = "sounds/sound_ladder.mp3";
inline constexpr const char* GhostFadeIn = "sounds/sound_ghost_fadein.wav";
inline constexpr const char* ManShouting = "sounds/sound_man_shouting.mp3";
inline constexpr const char* Tv = "sounds/sound_tv.mp3";
inline constexpr const char* Broken = "sounds/sound_broken.wav";
inline constexpr const char* Key = "sounds/sound_key.mp3";
inline constexpr const char* Pop = "sounds/sound_pop.mp3";
inline constexpr const char* Curtain = "sounds/sound_curtain.mp3";
inline constexpr const char* GirlShouting = "sounds/sound_girl_shouting.mp3";
inline constexpr const char* Scissors = "sounds/sound_scissors.mp3";
inline constexpr const char* GhostScreen = "sounds/sound_ghost_screen.mp3";
inline constexpr const char* Water = "sounds/sound_water.mp3";
// A separate file from Water, not a replacement for it; both are in the preload list, this one as
// its last entry.
inline constexpr const char* Water2 = "sounds/sound_water2.mp3";

// Every sound of the game, in the order they are preloaded: the music, then the effects.
inline constexpr const char* Music[] = {Bgm1, Bgm2, Stage8SawOst};
// The length comes from the initializer: five rows of six and one more make 31 effects, and with
// the three in Music 34 sounds. A loop should take its bound from the array, not from a written
// number. The names are looked up where they are used, so the array has to stay below the
// constants it lists. Nothing removes duplicates: a name written twice would be in the list twice.
inline constexpr const char* Effects[] = {
    BtnClickGame, BtnClick, ResultFail, ResultSuccess, Type3Fail, Type3Success,
    Warning, Stage8SawSmile, Stage8PlayGame, Stage8TapeClick, Stage8TapePlay, Stage8Safe,
    DrawerOpen, Jump, TreeAttack, DoorOpen, Switch, ItemGet,
    Ladder, GhostFadeIn, ManShouting, Tv, Broken, Key,
    Pop, Curtain, GirlShouting, Scissors, GhostScreen, Water,
    Water2,
};
}  // namespace Sound

// The busy spinner.
inline constexpr const char* Progress = "images/progress_img.png";

// The loading screen.
namespace Intro {
// FirstFrame, below, finds this name and LoadingBar in Intro but Progress in the enclosing
// KZAssets. A constant called Progress added to Intro above that array would take its place there
// without a compile error.
inline constexpr const char* Picture = "images/intro.png";
// Stretched over the window's width.
inline constexpr const char* LoadingBar = "images/progress_loading_img.png";
// What the game's first frame shows: worth decoding while the window opens.
inline constexpr const char* FirstFrame[] = {Picture, LoadingBar, Progress};
}  // namespace Intro

// What downloaded pictures show while they load or after they failed.
namespace Download {
inline constexpr const char* Refresh = "images/refresh_img.png";
}  // namespace Download

// The title screen and its list of apps.
namespace Main {
inline constexpr const char* Son = "images/main/main_son.png";
inline constexpr const char* Mother = "images/main/main_mother.png";
// Buttons come as two files that differ in their ending, _n for the normal state and _s for the
// selected one. Both constants have the same type, so passing them in the wrong order compiles and
// merely shows the states reversed.
inline constexpr const char* StartNormal = "images/main/main_start_btn_n.png";
inline constexpr const char* StartSelected = "images/main/main_start_btn_s.png";
inline constexpr const char* ListBackground = "images/main/main_apps_bg.png";
inline constexpr const char* ListTitle = "images/main/main_apps_title.png";
// This and EntryHighlight are also an _n and _s pair, under names that say what they do in the
// list instead of Normal and Selected.
inline constexpr const char* EntryBackground = "images/main/main_apps_icon_bg_n.png";
inline constexpr const char* EntryHighlight = "images/main/main_apps_icon_bg_s.png";
inline constexpr const char* EntryDownload = "images/main/main_apps_down.png";
}  // namespace Main

// The start popups over the title screen.
namespace Popup {
// The close button's pictures and the popup ones after them lie directly under images/, not in a
// folder of their own as those of the title screen do.
inline constexpr const char* NoticeCloseNormal = "images/notice_image_dialog_close_btn_n.png";
inline constexpr const char* NoticeCloseSelected = "images/notice_image_dialog_close_btn_s.png";
inline constexpr const char* Panel = "images/popup_bg.png";
inline constexpr const char* LeftNormal = "images/popup_btn_left_n.png";
inline constexpr const char* LeftSelected = "images/popup_btn_left_s.png";
inline constexpr const char* RightNormal = "images/popup_btn_right_n.png";
inline constexpr const char* RightSelected = "images/popup_btn_right_s.png";
}  // namespace Popup

// Stage select.
namespace Select {
inline constexpr const char* CoinBar = "images/stage/stage_coin_bar.png";
inline constexpr const char* FreeChargeNormal = "images/stage/stage_free_charge_btn_n.png";
inline constexpr const char* FreeChargeSelected = "images/stage/stage_free_charge_btn_s.png";
// The share button has three states instead of two, with the endings _n, _s and, for ShareUsed,
// _d. The files are named after the offer buttons, so a search for "share" among the assets does
// not find them.
inline constexpr const char* ShareNormal = "images/stage/offer_btn_facebook_n.png";
inline constexpr const char* ShareSelected = "images/stage/offer_btn_facebook_s.png";
// The share button once the reward has been taken.
inline constexpr const char* ShareUsed = "images/stage/offer_btn_facebook_d.png";
// One pair for all stages: unlike the paths of the room pictures, these carry no stage number, so
// the picture cannot tell one stage from another.
inline constexpr const char* StageNumberNormal = "images/stage/stage_num_bg_n.png";
inline constexpr const char* StageNumberSelected = "images/stage/stage_num_bg_s.png";
}  // namespace Select

// What every stage shows around its room: the hint, the item panel and the result overlays.
namespace StageFrame {
// The stage frame shares the folder images/stage/ with stage select. The start of the file name
// separates them: game_ here, stage_ or offer_ there.
inline constexpr const char* HintNormal = "images/stage/game_hint_btn_n.png";
inline constexpr const char* HintSelected = "images/stage/game_hint_btn_s.png";
inline constexpr const char* HintViewCard = "images/stage/game_hint_view_bg.png";
inline constexpr const char* HintViewDoneNormal = "images/stage/game_hint_view_done_btn_n.png";
inline constexpr const char* HintViewDoneSelected = "images/stage/game_hint_view_done_btn_s.png";
inline constexpr const char* ItemDoneNormal = "images/stage/game_getItem_done_btn_n.png";
inline constexpr const char* ItemDoneSelected = "images/stage/game_getItem_done_btn_s.png";
inline constexpr const char* ClearSon = "images/stage/game_clear_son.png";
inline constexpr const char* ReplayNormal = "images/stage/game_clear_replay_btn_n.png";
inline constexpr const char* ReplaySelected = "images/stage/game_clear_replay_btn_s.png";
inline constexpr const char* MainNormal = "images/stage/game_clear_main_btn_n.png";
inline constexpr const char* MainSelected = "images/stage/game_clear_main_btn_s.png";
inline constexpr const char* NextNormal = "images/stage/game_clear_next_btn_n.png";
inline constexpr const char* NextSelected = "images/stage/game_clear_next_btn_s.png";
}  // namespace StageFrame

namespace Stage1 {
inline constexpr const char* Sofa = "images/stage/stage1/stage1_sofa.png";
// The cushion's files are named as effects of the sofa: ef1 is the cushion in place, ef2 the one
// knocked away.
inline constexpr const char* Cushion = "images/stage/stage1/stage1_sofa_ef1.png";
inline constexpr const char* CushionKnocked = "images/stage/stage1/stage1_sofa_ef2.png";
inline constexpr const char* Drawer = "images/stage/stage1/stage1_drawer.png";
inline constexpr const char* DrawerOpen = "images/stage/stage1/stage1_drawer_open.png";
// Two pictures of the phone, phone1 for this name and phone2 for the one lying in the drawer.
// Stage2::Phone is a third file, so the stage qualifier matters.
inline constexpr const char* Phone = "images/stage/stage1/stage1_phone1.png";
inline constexpr const char* PhoneInDrawer = "images/stage/stage1/stage1_phone2.png";
}  // namespace Stage1

namespace Stage2 {
inline constexpr const char* Shelf = "images/stage/stage2/stage2_shelf.png";
inline constexpr const char* Ladder = "images/stage/stage2/stage2_ladder.png";
inline constexpr const char* LadderFallen = "images/stage/stage2/stage2_ladder2.png";
inline constexpr const char* Phone = "images/stage/stage2/stage2_phone.png";
inline constexpr const char* SonBack = "images/stage/stage2/stage2_son_back.png";
inline constexpr const char* UmbrellaIn = "images/stage/stage2/stage2_umbrella_in.png";
inline constexpr const char* UmbrellaOut = "images/stage/stage2/stage2_umbrella_out.png";
}  // namespace Stage2

namespace Stage3 {
inline constexpr const char* Blanket = "images/stage/stage3/stage3_blanket1.png";
inline constexpr const char* BlanketEmpty = "images/stage/stage3/stage3_blanket2.png";
inline constexpr const char* MotherEye = "images/stage/stage3/stage3_mother_eye.png";
inline constexpr const char* MotherFail = "images/stage/stage3/stage3_mother_fail.png";
inline constexpr const char* MotherSuccess = "images/stage/stage3/stage3_mother_success.png";
// The numbers run against what the names suggest: the remote in the hand is file 1, and the plain
// Remote is file 2.
inline constexpr const char* RemoteHeld = "images/stage/stage3/stage3_remote1.png";
inline constexpr const char* Remote = "images/stage/stage3/stage3_remote2.png";
// Here the TV files count through switching on: 1 is off, 2 and 3 flicker, 4 is on. The numbering
// is not shared by all stages: in Stage 8 tv1 is already the first flicker, and off and on have
// files named in words.
inline constexpr const char* TvOff = "images/stage/stage3/stage3_tv1.png";
inline constexpr const char* TvFlicker1 = "images/stage/stage3/stage3_tv2.png";
inline constexpr const char* TvFlicker2 = "images/stage/stage3/stage3_tv3.png";
inline constexpr const char* TvOn = "images/stage/stage3/stage3_tv4.png";
}  // namespace Stage3

namespace Stage4 {
inline constexpr const char* Talisman = "images/stage/stage4/stage4_boo.png";
inline constexpr const char* DoorClosed = "images/stage/stage4/stage4_door_close.png";
inline constexpr const char* DoorGrip = "images/stage/stage4/stage4_door_grip1.png";
inline constexpr const char* DoorGripTurned = "images/stage/stage4/stage4_door_grip2.png";
// Easily confused with Doorway: this is the opened door itself, while Doorway is the background
// file, with _bg at the end.
inline constexpr const char* DoorOpen = "images/stage/stage4/stage4_door_open.png";
inline constexpr const char* Doorway = "images/stage/stage4/stage4_door_open_bg.png";
inline constexpr const char* Monster = "images/stage/stage4/stage4_monster.png";
// Stages 3, 4, 6, 7 and 8 each define a MotherFail with a picture of their own. Code copied from
// one stage to another must change the qualifier, or it compiles and shows the other stage's
// mother.
inline constexpr const char* MotherFail = "images/stage/stage4/stage4_mother_fail.png";
inline constexpr const char* Wardrobe = "images/stage/stage4/stage4_wardrobe1.png";
inline constexpr const char* WardrobeOpen = "images/stage/stage4/stage4_wardrobe2.png";
}  // namespace Stage4

namespace Stage5 {
// Jars are called pot in the file names, here and in Stage 6, but the numbers mean different
// things: pot1 is the whole jar here and the lid there, pot2 the broken jar here and the jar
// itself there.
inline constexpr const char* Jar = "images/stage/stage5/stage5_pot1.png";
inline constexpr const char* JarBroken = "images/stage/stage5/stage5_pot2.png";
inline constexpr const char* SkullJar = "images/stage/stage5/stage5_pot3.png";
inline constexpr const char* Skull = "images/stage/stage5/stage5_item_skull.png";
inline constexpr const char* Screwdriver = "images/stage/stage5/stage5_item_driver.png";
inline constexpr const char* ScrewdriverTurning = "images/stage/stage5/stage5_item_driver2.png";
inline constexpr const char* Gun = "images/stage/stage5/stage5_item_gun.png";
inline constexpr const char* Hammer = "images/stage/stage5/stage5_item_hammer.png";
inline constexpr const char* PowerSwitch = "images/stage/stage5/stage5_elec.png";
inline constexpr const char* ComputerOn = "images/stage/stage5/stage5_computer_on.png";
inline constexpr const char* ComputerOff = "images/stage/stage5/stage5_computer_off.png";
inline constexpr const char* Socket = "images/stage/stage5/stage5_socket.png";
inline constexpr const char* Explosion = "images/stage/stage5/stage5_bomb.png";
// The two failure pictures of the son are told apart by cause in the constants but only by a
// number in the files: fail is the shock, fail2 the scare.
inline constexpr const char* SonShocked = "images/stage/stage5/stage5_son_fail.png";
inline constexpr const char* SonScared = "images/stage/stage5/stage5_son_fail2.png";
}  // namespace Stage5

namespace Stage6 {
inline constexpr const char* Window = "images/stage/stage6/stage6_window.png";
// Both mother files of this stage have fail in their names. File 1 is the mother seen in the
// window, and file 2 is the one that goes by MotherFail.
inline constexpr const char* MotherInWindow = "images/stage/stage6/stage6_mother_fail1.png";
inline constexpr const char* MotherFail = "images/stage/stage6/stage6_mother_fail2.png";
inline constexpr const char* CurtainLeft = "images/stage/stage6/stage6_curtain_left_1.png";
inline constexpr const char* CurtainRight = "images/stage/stage6/stage6_curtain_right_1.png";
inline constexpr const char* JarLid = "images/stage/stage6/stage6_pot1.png";
inline constexpr const char* Jar = "images/stage/stage6/stage6_pot2.png";
// File blanket1 is the mat in this stage, and the blanket starts at blanket2. In Stage 3 blanket1
// is the blanket, so the file number alone does not say what a picture shows.
inline constexpr const char* Mat = "images/stage/stage6/stage6_blanket1.png";
inline constexpr const char* Blanket = "images/stage/stage6/stage6_blanket2.png";
inline constexpr const char* BlanketLifted = "images/stage/stage6/stage6_blanket3.png";
inline constexpr const char* Ghost = "images/stage/stage6/stage6_ghost.png";
inline constexpr const char* GhostFleeing = "images/stage/stage6/stage6_ghost2.png";
}  // namespace Stage6

namespace Stage7 {
// Files 1 to 3 match the first three of Stage 3 in meaning: off, then the two flicker pictures.
// This stage has no TvOn constant.
inline constexpr const char* TvOff = "images/stage/stage7/stage7_tv1.png";
inline constexpr const char* TvFlicker1 = "images/stage/stage7/stage7_tv2.png";
inline constexpr const char* TvFlicker2 = "images/stage/stage7/stage7_tv3.png";
inline constexpr const char* TeddyBear = "images/stage/stage7/stage7_teddybear1.png";
inline constexpr const char* TeddyBearOpen = "images/stage/stage7/stage7_teddybear2.png";
inline constexpr const char* Trash = "images/stage/stage7/stage7_trash1.png";
inline constexpr const char* TrashFull = "images/stage/stage7/stage7_trash2.png";
inline constexpr const char* Paper = "images/stage/stage7/stage7_paper.png";
inline constexpr const char* Remote = "images/stage/stage7/stage7_remote.png";
inline constexpr const char* Scissors = "images/stage/stage7/stage7_scissors.png";
inline constexpr const char* MotherFail = "images/stage/stage7/stage7_mother_fail.png";
inline constexpr const char* Ghost = "images/stage/stage7/stage7_ghost.png";
// The scare after the clear: the ghost on black, then its close-up over the screen.
inline constexpr const char* GhostScreen = "images/stage/stage7/stage7_ghost2.png";
// The file numbers follow the order of appearance: ghost is the one in the room, ghost2 the one on
// black and ghost3 this close-up. WarningFont, next, is a font and not a picture, and spells out
// the same path as Font::Brush; if that file is renamed, both constants must change.
inline constexpr const char* GhostCloseUp = "images/stage/stage7/stage7_ghost3.png";
// The red warning on the clear overlay.
inline constexpr const char* WarningFont = "fonts/yisunshin.ttf";
}  // namespace Stage7

namespace Stage8 {
inline constexpr const char* Tape = "images/stage/stage8/stage8_tape1.png";
inline constexpr const char* TapePlaying = "images/stage/stage8/stage8_tape2.png";
inline constexpr const char* Saw = "images/stage/stage8/stage8_saw.png";
inline constexpr const char* SawCloseUp = "images/stage/stage8/stage8_saw2.png";
inline constexpr const char* Talk = "images/stage/stage8/stage8_talk.png";
inline constexpr const char* TvOff = "images/stage/stage8/stage8_tv_off.png";
inline constexpr const char* TvFlicker1 = "images/stage/stage8/stage8_tv1.png";
inline constexpr const char* TvFlicker2 = "images/stage/stage8/stage8_tv2.png";
inline constexpr const char* TvOn = "images/stage/stage8/stage8_tv_on.png";
inline constexpr const char* TvBroken = "images/stage/stage8/stage8_tv_broken.png";
inline constexpr const char* Safe = "images/stage/stage8/stage8_safe.png";
// The three warning files are states of one object, in order: untouched, alarm, smashed.
// Sound::Warning has the same short name but is an mp3.
inline constexpr const char* Warning = "images/stage/stage8/stage8_warning1.png";
inline constexpr const char* WarningAlarm = "images/stage/stage8/stage8_warning2.png";
inline constexpr const char* WarningSmashed = "images/stage/stage8/stage8_warning3.png";
inline constexpr const char* Bat = "images/stage/stage8/stage8_item_bat.png";
inline constexpr const char* Clip = "images/stage/stage8/stage8_item_clip.png";
inline constexpr const char* Ss = "images/stage/stage8/stage8_item_ss.png";
inline constexpr const char* Ball = "images/stage/stage8/stage8_ball.png";
inline constexpr const char* Key = "images/stage/stage8/stage8_key.png";
inline constexpr const char* Key2 = "images/stage/stage8/stage8_key2.png";
inline constexpr const char* SonBack = "images/stage/stage8/stage8_son_back.png";
inline constexpr const char* MotherFail = "images/stage/stage8/stage8_mother_fail.png";
}  // namespace Stage8

namespace Stage9 {
inline constexpr const char* Nail = "images/stage/stage9/stage9_nail.png";
inline constexpr const char* Table = "images/stage/stage9/stage9_table.png";
// On comes first here: switch1 and light1 are the lit state, switch2 and light2 the dark one. The
// TV files of Stages 3 and 7 begin with off instead.
inline constexpr const char* SwitchOn = "images/stage/stage9/stage9_switch1.png";
inline constexpr const char* SwitchOff = "images/stage/stage9/stage9_switch2.png";
inline constexpr const char* Chair = "images/stage/stage9/stage9_chair.png";
inline constexpr const char* LightOn = "images/stage/stage9/stage9_light1.png";
inline constexpr const char* LightOff = "images/stage/stage9/stage9_light2.png";
// The ghost's three poses above the chair, the one that comes down from the top, the close-up.
inline constexpr const char* GhostPose1 = "images/stage/stage9/stage9_ghost1.png";
inline constexpr const char* GhostPose2 = "images/stage/stage9/stage9_ghost2.png";
inline constexpr const char* GhostPose3 = "images/stage/stage9/stage9_ghost3.png";
inline constexpr const char* GhostDescending = "images/stage/stage9/stage9_ghost4.png";
inline constexpr const char* GhostCloseUp = "images/stage/stage9/stage9_ghost5.png";
// The two pieces of wood and the cross they make, each with its selected picture.
inline constexpr const char* CrossPiece1 = "images/stage/stage9/stage9_cross1.png";
// The selected pictures of this stage are marked by an extra s in front, sstage9_, and not by the
// _s ending used for the buttons. The doubled letter is part of the file name; dropping it gives
// the path of the normal picture.
inline constexpr const char* CrossPiece1Selected = "images/stage/stage9/sstage9_cross1.png";
inline constexpr const char* CrossPiece2 = "images/stage/stage9/stage9_cross2.png";
inline constexpr const char* CrossPiece2Selected = "images/stage/stage9/sstage9_cross2.png";
inline constexpr const char* Cross = "images/stage/stage9/stage9_cross3.png";
inline constexpr const char* CrossSelected = "images/stage/stage9/sstage9_cross3.png";
}  // namespace Stage9

namespace Stage10 {
// The mother arriving with the phone, then turned towards the son, and her words.
inline constexpr const char* MotherWithPhone = "images/stage/stage10/stage10_mother1.png";
inline constexpr const char* MotherTurned = "images/stage/stage10/stage10_mother2.png";
inline constexpr const char* Talk = "images/stage/stage10/stage10_talk.png";
// The cup empty, then holding one, two and three portions of rain.
inline constexpr const char* Cup[] = {
    "images/stage/stage10/stage10_cup1.png",
    "images/stage/stage10/stage10_cup2.png",
    "images/stage/stage10/stage10_cup3.png",
    "images/stage/stage10/stage10_cup4.png",
};
// The four bean files are not four steps of growth: 1 is the pot, 2 the plant, 3 the drowned
// plant, and 4 the single bean.
inline constexpr const char* BeanPot = "images/stage/stage10/stage10_bean1.png";
inline constexpr const char* BeanPlant = "images/stage/stage10/stage10_bean2.png";
inline constexpr const char* BeanPlantDrowned = "images/stage/stage10/stage10_bean3.png";
inline constexpr const char* Bean = "images/stage/stage10/stage10_bean4.png";
inline constexpr const char* PouringWater = "images/stage/stage10/stage10_bean_water.png";
inline constexpr const char* Ghost = "images/stage/stage10/stage10_ghost1.png";
inline constexpr const char* GhostAttacking = "images/stage/stage10/stage10_ghost2.png";
inline constexpr const char* GhostWater = "images/stage/stage10/stage10_ghost_water.png";
// Light and heavy rain are parallel sets of three: rain1 to rain3 here, rain_big1 to rain_big3
// below. The third of each has a name without a number, RainDrops and HeavyRain, so HeavyRain is
// one picture of its set and not the whole set.
inline constexpr const char* Rain1 = "images/stage/stage10/stage10_rain1.png";
inline constexpr const char* Rain2 = "images/stage/stage10/stage10_rain2.png";
inline constexpr const char* RainDrops = "images/stage/stage10/stage10_rain3.png";
inline constexpr const char* HeavyRain1 = "images/stage/stage10/stage10_rain_big1.png";
inline constexpr const char* HeavyRain2 = "images/stage/stage10/stage10_rain_big2.png";
inline constexpr const char* HeavyRain = "images/stage/stage10/stage10_rain_big3.png";
}  // namespace Stage10

}  // namespace KZAssets
