"""The sound effects, by clip name: (loudness, sound). What is tuned is in D, like the music."""

import numpy as np

from synth import (RATE, bell, chord, coin, cymbal, drum, glide, gong, hiss, horn, kanun, keys, marimba, mix, pad, rng,
                   room, run, scatter, snare, sparkle, tek, tile, whoosh, wood)

# Loudness in dB. What is heard all game long stays well below what is heard once, and buttons sit no louder
# than the lobby's music at its usual level.
FAINT, SOFT, PLAIN, LOUD = -30, -22, -17.5, -13.5


def any_tile():
    return tile(rng.uniform(1100, 2100))


def drum_roll(seconds):
    strokes = [(start, snare() * (0.15 + 0.6 * start / seconds) * rng.uniform(0.8, 1))
               for start in np.arange(0, seconds, 0.045)]
    return mix(*strokes, (seconds, drum(85)), (seconds, cymbal(0.8)))


def typing():
    """Keys struck at a typist's uneven pace for the 1.8 s that a message takes to type itself out."""
    starts = np.cumsum(rng.uniform(0.055, 0.11, 40))
    strokes = [(start, mix(hiss(0.025, 1200, 4200), wood(rng.uniform(480, 620), 0.04) * 0.5) * rng.uniform(0.6, 1))
               for start in starts[starts < 1.7] - starts[0]]
    return mix(*strokes)


def ticking_clock():
    """Exactly two seconds, so that it loops in time."""
    ticks = [(beat / 2, wood(1250 if beat % 2 == 0 else 940, 0.07)) for beat in range(4)]
    return mix(np.zeros(2 * RATE), *ticks)


def fanfare(lead_in, step, last_chord, ring):
    arrival = step * len(lead_in.split())
    return mix(run(horn, lead_in, step, ring=step * 1.15), (arrival, chord(horn, last_chord, ring=ring) * 1.2),
               (arrival, drum(73, 0.7) * 0.7), (arrival, cymbal() * 0.7))


EFFECTS = {
    # Buttons and screens
    "click": (FAINT, lambda: mix(glide(620, 880, 0.05), wood(1100, 0.03) * 0.5)),
    "click_action": (FAINT, lambda: mix(wood(700, 0.05), (0.04, marimba("A5", 0.18) * 0.8))),
    "pop": (FAINT, lambda: glide(330, 1150, 0.085, decay=1.5)),
    "switch_toggle": (FAINT, lambda: mix(wood(820, 0.035) * 0.7, (0.06, wood(1380, 0.045)))),
    "typing": (FAINT, typing),
    "open_screen": (FAINT, lambda: mix(whoosh(500, 2600, 0.26), (0.13, bell("D6", 0.3) * 0.2))),
    "close_screen": (FAINT, lambda: mix(whoosh(2200, 420, 0.22, 0.3), (0.1, marimba("D4", 0.18) * 0.25))),
    "error": (PLAIN, lambda: mix(chord(marimba, "F4 G#3", ring=0.2), (0.13, chord(marimba, "D4 G#3", ring=0.35)))),
    "notification": (SOFT, lambda: room(run(bell, "F#5 B5", 0.11, ring=0.7))),
    "recording": (SOFT, lambda: mix(glide("D5", "D5", 0.08, 0.6), (0.09, glide("A5", "A5", 0.13, 1.2)))),
    "not_enough_chips": (PLAIN, lambda: mix(coin(1900) * 0.6, (0.1, run(keys, "A4 F4 D4", 0.13, ring=0.4)))),
    # Tiles
    "card_draw": (SOFT, lambda: mix(whoosh(1300, 3200, 0.11, 0.7) * 0.5, (0.08, tile(1950)))),
    "card_place": (SOFT, lambda: mix(tile(1350), wood(380, 0.09) * 0.8)),
    "card_throw": (SOFT, lambda: mix(tile(1600), drum(170, 0.1) * 0.5, (0.055, tile(1750) * 0.35))),
    "card_add": (SOFT, lambda: mix(tile(1700), (0.03, marimba("F#5", 0.16) * 0.35))),
    # Done by the time the stack is laid, so that the indicator's turn is heard.
    "card_shuffle": (SOFT, lambda: mix(scatter(any_tile, 28, 0.45), (0.3, scatter(any_tile, 22, 0.42)),
                                       whoosh(700, 1100, 0.75) * 0.25)),
    "card_group_open": (SOFT, lambda: mix(run(lambda pitch: tile(float(pitch)), "1300 1450 1620", 0.07),
                                          (0.2, chord(marimba, "D5 A5", ring=0.3) * 0.5))),
    "auto_sort": (SOFT, lambda: mix(*[(i * 0.036, tile(1100 + 105 * i)) for i in range(10)],
                                    (0.38, bell("A5", 0.4) * 0.35))),
    "first_card_opened": (PLAIN, lambda: room(mix(tile(1450), (0.05, run(kanun, "A4 E5", 0.08, ring=0.7))))),
    "move_deadwood_center": (SOFT, lambda: mix(whoosh(600, 1700, 0.42, 0.7), (0.38, wood(500)))),
    # The tile swells as it flies in and lands with the table's shake, 0.85 s after it leaves the hand.
    "finishing_throw": (LOUD, lambda: room(mix(whoosh(400, 3000, 0.82, 0.62), (0.84, tile(1250) * 1.2),
                                               (0.84, drum(78, 0.6) * 0.6), (0.86, chord(kanun, "D4 A4 D5 F#5"))))),
    "gosterge": (PLAIN, lambda: room(mix(tile(), (0.06, run(kanun, "D5 Eb5 F#5 G5 A5", 0.055, ring=0.7)),
                                         (0.36, bell("D6"))))),
    # The table
    "turn_came": (PLAIN, lambda: room(mix(run(marimba, "A4 D5", 0.12), (0.12, bell("D6", 0.8) * 0.35)))),
    "clock2_seconds": (SOFT, ticking_clock),
    "countdown": (SOFT, lambda: mix(glide("A5", "A5", 0.16), wood(880, 0.04) * 0.4)),
    "game_start_countdown_tick": (SOFT, lambda: room(mix(marimba("D5", 0.3), drum(147, 0.14) * 0.5), 0.12, 0.4)),
    "game_started": (PLAIN, lambda: room(mix(drum(), (0.14, tek()), (0.28, tek()), (0.42, drum()),
                                             (0.42, run(kanun, "D4 A4 D5 F#5 A5", 0.035))))),
    "queue_enter": (SOFT, lambda: room(mix(whoosh(400, 1400, 0.3) * 0.4, (0.08, run(keys, "D4 A4 E5", 0.09, ring=0.6))))),
    "match_found": (PLAIN, lambda: room(mix(run(marimba, "F#5 A5 F#5", 0.075, ring=0.25), (0.25, chord(bell, "D5 D6"))))),
    "colored_whoosh": (PLAIN, lambda: room(mix(whoosh(220, 3800, 0.75, 0.75), glide("D3", "D5", 0.7, -1.2) * 0.05))),
    "colored_gong": (LOUD, lambda: room(gong("D3"), 0.25)),
    "gift_sent": (PLAIN, lambda: room(mix(glide(420, 1300, 0.22, 0.8) * 0.5, (0.2, run(bell, "B5 A5 D6", 0.08, ring=0.6))))),
    # The end of a game
    # The chest shrinks and shakes for 1.5 s; the stroke falls as it bursts.
    "knock_drum_roll": (PLAIN, lambda: room(drum_roll(1.5), 0.15)),
    "win": (LOUD, lambda: room(mix(fanfare("A3 D4 F#4 A4 F#4", 0.13, "D4 F#4 A4 D5", 1.2), (0.7, sparkle(1.0, 14))), 0.3)),
    "lose": (SOFT, lambda: room(mix(run(keys, "A4 G4 F4", 0.24, ring=0.7), (0.75, chord(keys, "D3 A3 D4 F4"))), 0.3)),
    "winner_name": (PLAIN, lambda: room(mix(whoosh(900, 5000, 0.25, 0.9) * 0.6, (0.22, chord(bell, "A4 D5 F#5 E6")),
                                            (0.22, drum(110, 0.3) * 0.6)), 0.3)),
    # The pot swells in, breaks 0.2 s later and lands at 0.7 s; the result's fanfare follows at 0.95 s.
    "canak": (LOUD, lambda: room(mix(whoosh(500, 2400, 0.24, 0.85) * 0.5, (0.2, gong("A3", 1.4)),
                                     (0.2, hiss(0.18, 900, 6000) * 0.8),
                                     (0.2, scatter(lambda: tile(rng.uniform(1800, 3600)), 12, 0.3) * 0.7),
                                     (0.22, scatter(coin, 45, 1.1)), (0.25, run(kanun, "D5 F#5 A5 D6", 0.1) * 0.8),
                                     (0.7, drum(70, 0.4) * 0.6)))),
    "post_game_reward_show": (PLAIN, lambda: room(mix(run(kanun, "G4 B4 D5 G5 B5", 0.05, ring=0.9), (0.25, sparkle(0.4, 5))))),
    "confetti": (PLAIN, lambda: room(mix(glide(520, 130, 0.07), hiss(0.09, 700, 5000),
                                         (0.07, scatter(lambda: hiss(0.025, 3000, 8500), 36, 0.9) * 0.4), (0.1, sparkle())))),
    # Rewards
    "chips_added": (SOFT, lambda: room(scatter(lambda: coin(ring=0.15), 11, 0.5), 0.1, 0.4)),
    "piggy_deposit": (SOFT, lambda: mix(coin(2640), (0.11, coin(2350) * 0.6), (0.19, coin(2500) * 0.3),
                                        (0.11, wood(620, 0.2) * 0.5))),
    "piggy_crack": (LOUD, lambda: room(mix(drum(130, 0.2), hiss(0.2, 900, 6000),
                                           scatter(lambda: tile(rng.uniform(1800, 3600)), 16, 0.35),
                                           (0.22, scatter(coin, 26, 0.9))))),
    "upgrade": (PLAIN, lambda: room(mix(glide("D4", "D6", 0.32, -0.5) * 0.2, (0.28, run(bell, "A5 E6", 0.07, ring=0.8))))),
    "level_up": (LOUD, lambda: room(mix(run(marimba, "D4 F#4 A4 D5 E4 G#4 B4 E5", 0.07), (0.6, chord(horn, "F#4 A#4 C#5", ring=0.8)),
                                        (0.6, bell("F#6") * 0.5), (0.6, cymbal() * 0.6)), 0.3)),
    "challenge_progress": (SOFT, lambda: room(run(marimba, "D5 E5 A5", 0.065, ring=0.3), 0.15, 0.5)),
    "lucky_wheel_open_sound": (PLAIN, lambda: room(mix(run(bell, "D5 A5 F#5 D6 A5 F#6 D6 A6", 0.075, ring=0.6),
                                                       chord(pad, "D4 A4", ring=1.2) * 0.6))),
    "spin_wheel_tick": (FAINT, lambda: wood(1750, 0.028)),
    "spin_wheel_reward": (LOUD, lambda: room(mix(run(bell, "A5 D6 A5 D6 A5 D6", 0.07, ring=0.25),
                                                 (0.45, chord(kanun, "D4 D5 F#5 A5")), (0.45, bell("F#6")),
                                                 (0.5, scatter(coin, 12, 0.6) * 0.6)))),
    "chest_dropped": (PLAIN, lambda: room(mix(glide(1100, 380, 0.22, 0.3) * 0.2, (0.2, drum(80, 0.3)), (0.2, wood(230, 0.2)),
                                              (0.36, wood(270) * 0.45), (0.22, scatter(coin, 4, 0.2) * 0.5)))),
    "chest_upgrade_tap": (PLAIN, lambda: room(mix(wood(300, 0.15), coin(1175, 0.35)), 0.12, 0.5)),
    "chest_upgraded": (LOUD, lambda: room(mix(wood(260), run(kanun, "D4 E4 F#4 A4 B4 D5 E5 F#5 A5", 0.035, ring=0.6) * 0.7,
                                              (0.34, chord(bell, "D5 A5 D6")), (0.34, chord(pad, "D4 F#4 A4", ring=1.0)),
                                              (0.4, sparkle())), 0.3)),
    # Leagues
    "league_instant_promote": (PLAIN, lambda: room(mix(whoosh(600, 4200, 0.2, 0.8) * 0.6, (0.1, fanfare("A4", 0.11, "F#4 A4 D5", 0.5))))),
    "league_promote": (LOUD, lambda: room(mix(fanfare("D4 D4 D4", 0.12, "Bb3 D4 F4", 0.4), (0.76, chord(horn, "C4 E4 G4", ring=0.4)),
                                              (1.14, chord(horn, "D4 F#4 A4 D5", ring=1.2)), (1.14, drum(73, 0.8)),
                                              (1.14, sparkle(0.9, 12))), 0.3)),
    "league_stay": (SOFT, lambda: room(mix(chord(keys, "D4 G4 A4", ring=0.6), (0.36, chord(keys, "D4 F#4 A4", ring=1.2))), 0.3)),
    "league_demote": (SOFT, lambda: room(mix(run(horn, "F4 E4 Eb4", 0.28, ring=0.32), (0.84, chord(horn, "G3 Bb3 D4", ring=0.9))), 0.3)),
}
