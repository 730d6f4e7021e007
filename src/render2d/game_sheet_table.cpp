#include "render2d/game_sheet_table.h"

namespace kwal {

// clang-format off
const std::array<std::string_view, kGameSheetRows> kGameSheetRowNames = {
    "1p",  // 0
    "2p",  // 1
    "bom_advice_00",  // 2
    "botton_fk",  // 3
    // 4-7
    "botton_f1", "botton_f2", "botton_f3", "botton_f4",
    // 8-17
    "brain_no0", "brain_no1", "brain_no2", "brain_no3", "brain_no4", "brain_no5",
    "brain_no6", "brain_no7", "brain_no8", "brain_no9",
    "combo",  // 18
    // 19-28
    "combo_0", "combo_1", "combo_2", "combo_3", "combo_4", "combo_5", "combo_6", "combo_7",
    "combo_8", "combo_9",
    "combo_eff",  // 29
    "confe_r",  // 30
    "confe_w",  // 31
    // 32-41
    "count_0", "count_1", "count_2", "count_3", "count_4", "count_5", "count_6", "count_7",
    "count_8", "count_9",
    // 42-51
    "destroy_0", "destroy_1", "destroy_2", "destroy_3", "destroy_4", "destroy_5",
    "destroy_6", "destroy_7", "destroy_8", "destroy_9",
    "destroy_multiply",  // 52
    "drill_prohibition",  // 53
    "heartbroken",  // 54
    "itigeki_character_fire",  // 55
    "itigeki_character_miss",  // 56
    "itigeki_character_slow",  // 57
    "itigeki_character_nice",  // 58
    // 59-68
    "itigeki_time_0", "itigeki_time_1", "itigeki_time_2", "itigeki_time_3", "itigeki_time_4",
    "itigeki_time_5", "itigeki_time_6", "itigeki_time_7", "itigeki_time_8", "itigeki_time_9",
    "itigeki_time_s",  // 69
    "itigeki_timeframe",  // 70
    // 71-80
    "itigeki_no_0", "itigeki_no_1", "itigeki_no_2", "itigeki_no_3", "itigeki_no_4",
    "itigeki_no_5", "itigeki_no_6", "itigeki_no_7", "itigeki_no_8", "itigeki_no_9",
    "itigeki_no_s",  // 81
    "long_scope",  // 82
    // 83-87
    "love_advice_00", "love_advice_01", "love_advice_02", "love_advice_03", "love_advice_04",
    // 88-105
    "marathon_back00", "marathon_back01", "marathon_back02", "marathon_back03",
    "marathon_back04", "marathon_back05", "marathon_back06", "marathon_back07",
    "marathon_back08", "marathon_back09", "marathon_back10", "marathon_back11",
    "marathon_back12", "marathon_back13", "marathon_back14", "marathon_back15",
    "marathon_back16", "marathon_back17",
    "marathon_deadline",  // 106
    "marathon_distance_km",  // 107
    "marathon_distance_m",  // 108
    // 109-118
    "marathon_distance_no0", "marathon_distance_no1", "marathon_distance_no2",
    "marathon_distance_no3", "marathon_distance_no4", "marathon_distance_no5",
    "marathon_distance_no6", "marathon_distance_no7", "marathon_distance_no8",
    "marathon_distance_no9",
    "marathon_lampoff",  // 119
    "marathon_lampon",  // 120
    // 121-138
    "marathon_plateoff_00", "marathon_plateoff_01", "marathon_plateoff_02",
    "marathon_plateoff_03", "marathon_plateoff_04", "marathon_plateoff_05",
    "marathon_plateoff_06", "marathon_plateoff_07", "marathon_plateoff_08",
    "marathon_plateoff_09", "marathon_plateoff_10", "marathon_plateoff_11",
    "marathon_plateoff_12", "marathon_plateoff_13", "marathon_plateoff_14",
    "marathon_plateoff_15", "marathon_plateoff_16", "marathon_plateoff_17",
    // 139-156
    "marathon_plateon_00", "marathon_plateon_01", "marathon_plateon_02",
    "marathon_plateon_03", "marathon_plateon_04", "marathon_plateon_05",
    "marathon_plateon_06", "marathon_plateon_07", "marathon_plateon_08",
    "marathon_plateon_09", "marathon_plateon_10", "marathon_plateon_11",
    "marathon_plateon_12", "marathon_plateon_13", "marathon_plateon_14",
    "marathon_plateon_15", "marathon_plateon_16", "marathon_plateon_17",
    "marathon_start",  // 157
    "marathon_startingline",  // 158
    "marathon_wordbox",  // 159
    "musi_advice_alpha",  // 160
    "musi_advice_hira",  // 161
    "musi_advice_kanji",  // 162
    "musi_advice_kata",  // 163
    "musi_advice_noalpha",  // 164
    "musi_advice_nohira",  // 165
    "musi_advice_nokanji",  // 166
    "musi_advice_nokata",  // 167
    "musi_advice_nonum",  // 168
    "musi_advice_nosign",  // 169
    "musi_advice_num",  // 170
    "musi_advice_sign",  // 171
    "lampback",  // 172
    "minilamp",  // 173
    // 174-178
    "minilamp_no1", "minilamp_no2", "minilamp_no3", "minilamp_no4", "minilamp_no5",
    "miss",  // 179
    "missl",  // 180
    "offlamp",  // 181
    // 182-186
    "offlamp_no1", "offlamp_no2", "offlamp_no3", "offlamp_no4", "offlamp_no5",
    "onlamp",  // 187
    // 188-192
    "onlamp_no1", "onlamp_no2", "onlamp_no3", "onlamp_no4", "onlamp_no5",
    // 193-227
    "mission_advice_00", "mission_advice_01", "mission_advice_02", "mission_advice_03",
    "mission_advice_04", "mission_advice_05", "mission_advice_06", "mission_advice_07",
    "mission_advice_08", "mission_advice_09", "mission_advice_10", "mission_advice_11",
    "mission_advice_12", "mission_advice_13", "mission_advice_14", "mission_advice_15",
    "mission_advice_16", "mission_advice_17", "mission_advice_18", "mission_advice_19",
    "mission_advice_20", "mission_advice_21", "mission_advice_22", "mission_advice_23",
    "mission_advice_24", "mission_advice_25", "mission_advice_26", "mission_advice_27",
    "mission_advice_28", "mission_advice_29", "mission_advice_30", "mission_advice_31",
    "mission_advice_32", "mission_advice_33", "mission_advice_34",
    "rank",  // 228
    "rank_s",  // 229
    "rank_a",  // 230
    "rank_b",  // 231
    "rank_c",  // 232
    "rank_d",  // 233
    "rank_e",  // 234
    "remnants",  // 235
    // 236-245
    "remnants_0", "remnants_1", "remnants_2", "remnants_3", "remnants_4", "remnants_5",
    "remnants_6", "remnants_7", "remnants_8", "remnants_9",
    "scorebar_back",  // 246
    "scorebar_bar",  // 247
    // 248-257
    "score_0", "score_1", "score_2", "score_3", "score_4", "score_5", "score_6", "score_7",
    "score_8", "score_9",
    "speed",  // 258
    // 259-268
    "speed_0", "speed_1", "speed_2", "speed_3", "speed_4", "speed_5", "speed_6", "speed_7",
    "speed_8", "speed_9",
    "survival_brain_character_last",  // 269
    "survival_brain_character_question",  // 270
    "survival_brain_character_score",  // 271
    "survival_brain_kagen_setumei",  // 272
    "survival_brain_siso_setumei",  // 273
    // 274-275
    "survival_brain_kiokuenzan_setumei_1", "survival_brain_kiokuenzan_setumei_2",
    // 276-277
    "survival_brain_mojikioku_setumei_1", "survival_brain_mojikioku_setumei_2",
    // 278-279
    "survival_brain_junbankioku_setumei_1", "survival_brain_junbankioku_setumei_2",
    // 280-281
    "survival_brain_bunshoukioku_setumei_1", "survival_brain_bunshoukioku_setumei_2",
    "survival_brain_dadatan_setumei",  // 282
    "survival_brain_yonjuku_setumei",  // 283
    // 284-287
    "survival_brain_kensikihandan_setumei_2", "survival_brain_kensikihandan_setumei_1",
    "survival_brain_kensikihandan_setumei_3", "survival_brain_kensikihandan_setumei_4",
    "survival_brain_renzokuhandan_setumei",  // 288
    "survival_brain_enter",  // 289
    "survival_brain_esc",  // 290
    "survival_brain_flash",  // 291
    // 292-301
    "survival_brain_ken_0", "survival_brain_ken_1", "survival_brain_ken_2",
    "survival_brain_ken_3", "survival_brain_ken_4", "survival_brain_ken_5",
    "survival_brain_ken_6", "survival_brain_ken_7", "survival_brain_ken_8",
    "survival_brain_ken_9",
    "survival_brain_ken_last",  // 302
    "survival_brain_mojishoukyo",  // 303
    "survival_brain_skip",  // 304
    "survival_brain_penalty_comma",  // 305
    "survival_brain_penalty_minus",  // 306
    // 307-316
    "survival_brain_penalty_no0", "survival_brain_penalty_no1", "survival_brain_penalty_no2",
    "survival_brain_penalty_no3", "survival_brain_penalty_no4", "survival_brain_penalty_no5",
    "survival_brain_penalty_no6", "survival_brain_penalty_no7", "survival_brain_penalty_no8",
    "survival_brain_penalty_no9",
    "survival_brain_penalty_plus",  // 317
    "survival_brain_penalty_sec",  // 318
    // 319-328
    "survival_brain_question_no_0", "survival_brain_question_no_1",
    "survival_brain_question_no_2", "survival_brain_question_no_3",
    "survival_brain_question_no_4", "survival_brain_question_no_5",
    "survival_brain_question_no_6", "survival_brain_question_no_7",
    "survival_brain_question_no_8", "survival_brain_question_no_9",
    "survival_brain_questionmark",  // 329
    "survival_brain_questionpass",  // 330
    "survival_brain_input",  // 331
    "survival_brain_rest",  // 332
    // 333-342
    "survival_brain_siso_0", "survival_brain_siso_1", "survival_brain_siso_2",
    "survival_brain_siso_3", "survival_brain_siso_4", "survival_brain_siso_5",
    "survival_brain_siso_6", "survival_brain_siso_7", "survival_brain_siso_8",
    "survival_brain_siso_9",
    "survival_brain_siso_nokorimondaisu",  // 343
    "survival_brain_siso_totaltime",  // 344
    "survival_brain_score",  // 345
    "survival_brain_siso_nokoriward",  // 346
    // 347-356
    "survival_brain_time_0", "survival_brain_time_1", "survival_brain_time_2",
    "survival_brain_time_3", "survival_brain_time_4", "survival_brain_time_5",
    "survival_brain_time_6", "survival_brain_time_7", "survival_brain_time_8",
    "survival_brain_time_9",
    "survival_brain_time_km",  // 357
    "survival_brain_time_m",  // 358
    "survival_brain_time_s",  // 359
    "survival_brain_time_totaltime",  // 360
    "survival_brain_penalty",  // 361
    "survival_brain_penalty_02",  // 362
    "survival_brain_time_com",  // 363
    "survival_brain_time_sec",  // 364
    "survival_drill_criminal",  // 365
    "survival_drill_final_mes00",  // 366
    "survival_drill_lets",  // 367
    "survival_drill_perfect",  // 368
    // 369-373
    "survival_drill_totugeki_mes00", "survival_drill_totugeki_mes01",
    "survival_drill_totugeki_mes02", "survival_drill_totugeki_mes03",
    "survival_drill_totugeki_mes04",
    "survival_drill_success",  // 374
    "survival_panel_board_b",  // 375
    "survival_panel_board_f",  // 376
    "survival_panel_board_km",  // 377
    "survival_ready",  // 378
    "survival_go",  // 379
    "survival_failed",  // 380
    "survival_over",  // 381
    "survival_success",  // 382
    "survival_timeover",  // 383
    "survival_trainingfailed",  // 384
    "survival_trainingover",  // 385
    "survival_trainingsuccess",  // 386
    "survival_testover",  // 387
    "success",  // 388
    "survival_comma",  // 389
    "survival_knock",  // 390
    "survival_multiply",  // 391
    "survival_Pair",  // 392
    "survival_second",  // 393
    "survival_sheet",  // 394
    "survival_tai",  // 395
    "survival_time_m",  // 396
    "survival_time_s",  // 397
    "survival_knockno",  // 398
    "survival_lovecount",  // 399
    "survival_lovewhip",  // 400
    "survival_mission",  // 401
    "survival_mp_toriicon",  // 402
    "survival_mp_zombieicon",  // 403
    "survival_remainder",  // 404
    "survival_rest",  // 405
    // 406-408
    "survival_senbon_mes00", "survival_senbon_mes01", "survival_senbon_mes02",
    "survival_slash",  // 409
    // 410-413
    "target_b00", "target_b01", "target_b02", "target_b03",
    // 414-417
    "target_r00", "target_r01", "target_r02", "target_r03",
    "tutorial_cource_clearmes_1_1",  // 418
    // 419-420
    "tutorial_cource_clearmes_2_1", "tutorial_cource_clearmes_2_2",
    // 421-422
    "tutorial_cource_clearmes_3_1", "tutorial_cource_clearmes_3_2",
    // 423-425
    "tutorial_cource_clearmes_4_1", "tutorial_cource_clearmes_4_2",
    "tutorial_cource_clearmes_4_3",
    // 426-429
    "tutorial_cource_clearmes_5_2", "tutorial_cource_clearmes_5_3",
    "tutorial_cource_clearmes_5_4", "tutorial_cource_clearmes_5_5",
    "tutorial_cource_mes_1_1",  // 430
    // 431-432
    "tutorial_cource_mes_2_1", "tutorial_cource_mes_2_2",
    // 433-434
    "tutorial_cource_mes_3_1", "tutorial_cource_mes_3_2",
    // 435-437
    "tutorial_cource_mes_4_1", "tutorial_cource_mes_4_2", "tutorial_cource_mes_4_3",
    // 438-442
    "tutorial_cource_mes_5_1", "tutorial_cource_mes_5_2", "tutorial_cource_mes_5_3",
    "tutorial_cource_mes_5_4", "tutorial_cource_mes_5_5",
    "tutorial_cource_mission",  // 443
    "ue_advice_00",  // 444
    "vsboss_advice_sun",  // 445
    "boss_advice_sun02",  // 446
    "tutorial_scale",  // 447
    "tutorial_aim",  // 448
    "survival_panel",  // 449
};
// clang-format on

}  // namespace kwal
