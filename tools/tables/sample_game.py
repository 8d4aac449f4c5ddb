#!/usr/bin/python3
"""Writes the sample game's data tables into data/TxtTable/ (all but the map grid).

Run: /usr/bin/python3 tools/tables/sample_game.py [--root DIR]   (DIR, default
the repository, receives data/TxtTable/).

This file is the one place where the sample game is authored: every id that
several tables share is defined once below and the tables are derived from it
(item recipes list their parts; the finished-item lists follow from them;
unit ids, models, attribute sets and skill lists are built from one unit
list). Positions on the battle maps come from the named spots of the map
descriptions in tools/mapgen/maps. The unit, action and buff ids follow the
readable sources of the action and buff files (tools/action-config/sources),
which are read here. The C++ tests SampleDataTest (between the tables) and
SampleGameReferencesTest (tables, action files and buff table) check every
cross reference.

Each table is UTF-8 without byte order mark, LF line ends, tab-separated: a
caption line, a field-name line, then one line per row.
"""

import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, 'tools', 'mapgen'))
import mapdesc  # noqa: E402

OUT = os.path.join(sys.argv[sys.argv.index('--root') + 1] if '--root' in sys.argv else ROOT, 'data', 'TxtTable')
MAPS = {m.name: m for m in mapdesc.load_all()}


def write(name, captions, fields, rows):
    assert len(captions) == len(fields), name
    path = os.path.join(OUT, name + '.txt')
    with open(path, 'w', encoding='utf-8', newline='\n') as f:
        f.write('\t'.join(captions) + '\n' + '\t'.join(fields) + '\n')
        for r in rows:
            assert len(r) == len(fields), (name, r)
            cells = []
            for c in r:
                s = ('True' if c else 'False') if isinstance(c, bool) else str(c)
                assert '\t' not in s and '\n' not in s, (name, s)
                if '"' in s:  # spreadsheet quoting: the parser undoes it
                    s = '"' + s.replace('"', '""') + '"'
                cells.append(s)
            f.write('\t'.join(cells) + '\n')


def ids(values):
    return '|'.join(str(v) for v in values)


def compact(obj):
    return json.dumps(obj, ensure_ascii=False, separators=(',', ':'))


def vec(x, y, z):
    return f'{x:g},{y:g},{z:g}'


# ---------------------------------------------------------------- attributes
# The ids are the battle's attribute ids. Type 0 (scaled) gives base x (1 + percent / 100), or percent / 100
# without a base; type 1 (additive) gives base + percent, or the percent alone.
# Scaled: amounts that a percent bonus should grow in proportion (health, attacks, speeds, radii, mass,
# times in ms). The damage reductions are scaled too and kept as percents without a base, so percent 25 is
# the fraction 0.25; the critical multiplier likewise (percent 150 is x1.5).
# Additive: values that are themselves percent points or counts, where a bonus is a plain sum: the critical
# chance (a whole percent the draw is compared with), the cooldown reduction (-20 shortens a cooldown by a
# fifth), toughness, life steal, consume reduction, gold bonus, the hit count, level, experience and gold.
(HP, ARMOR_HP, ENERGY, HP_RECOVERY, ARMOR_HP_RECOVERY, ENERGY_RECOVERY, WEAPON_ATTACK, WEAPON_ARMOR_BREAK,
 SKILL_ATTACK, SKILL_ARMOR_BREAK, WEAPON_REDUCTION, WEAPON_ARMOR_BREAK_REDUCTION, SKILL_REDUCTION,
 SKILL_ARMOR_BREAK_REDUCTION, CRIT, CRIT_PROBABILITY, TOUGHNESS, MOVE_SPEED, TURNING_SPEED, VIEW_RADIUS, MASS,
 ALL_CD_REDUCTION, ALL_ATTACK_SPEED, ATTACK_SPEED, CD, EFFECT_TIME) = range(26)
ADSORB_ALL_DAMAGE, ADSORB_ALL_DAMAGE_ADD, READ_TIME, VIEW_PLUS, GOLD, EXPLOSION_RANGE = 28, 29, 30, 39, 53, 56
SCALED, ADDITIVE = 0, 1
ATTRIBUTES = [  # id, code name, type, display name
    (0, 'HP', SCALED, '耐久'), (1, 'ArmorHP', SCALED, '护甲耐久'), (2, 'Energy', SCALED, '士气'),
    (3, 'HPRecovery', SCALED, '耐久恢复'), (4, 'ArmorHPRecovery', SCALED, '护甲恢复'),
    (5, 'EnergyRecovery', SCALED, '士气恢复'), (6, 'WeaponAttack', SCALED, '火炮攻击'),
    (7, 'WeaponArmorBreak', SCALED, '火炮破甲'), (8, 'SkillAttack', SCALED, '技能攻击'),
    (9, 'SkillArmorBreak', SCALED, '技能破甲'), (10, 'WeaponAttackReduction', SCALED, '火炮减伤'),
    (11, 'WeaponArmorBreakReduction', SCALED, '火炮破甲减伤'), (12, 'SkillAttackReduction', SCALED, '技能减伤'),
    (13, 'SkillArmorBreakReduction', SCALED, '技能破甲减伤'), (14, 'Crit', SCALED, '暴击倍率'),
    (15, 'CritProbability', ADDITIVE, '暴击率'), (16, 'Toughness', ADDITIVE, '韧性'),
    (17, 'MoveSpeed', SCALED, '航速'), (18, 'TurningSpeed', SCALED, '转向速度'), (19, 'ViewRadius', SCALED, '视野'),
    (20, 'Mass', SCALED, '吨位'), (21, 'AllCDReduction', ADDITIVE, '冷却缩减'),
    (22, 'AllAttackSpeed', SCALED, '装填加速'), (23, 'AttackSpeed', SCALED, '装填时间'), (24, 'CD', SCALED, '冷却时间'),
    (25, 'EffectTime', SCALED, '持续时间'), (26, 'AdsorbWeaponDamage', SCALED, '吸收火炮伤害'),
    (27, 'AdsorbSkillDamage', SCALED, '吸收技能伤害'), (28, 'AdsorbAllDamage', SCALED, '吸收伤害'),
    (29, 'AdsorbAllDamageAdd', SCALED, '吸收伤害成长'), (30, 'ReadTime', SCALED, '引导时间'),
    (31, 'TurnAngle', SCALED, '转向角度'), (32, 'PrepareTime', SCALED, '准备时间'),
    (33, 'StockPileTime', SCALED, '蓄力时间'), (34, 'SuckBlood', ADDITIVE, '吸血'),
    (35, 'ToughnessPlus', ADDITIVE, '韧性加成'), (36, 'ReduceConsume', ADDITIVE, '消耗降低'),
    (37, 'GoldPlus', ADDITIVE, '金币加成'), (38, 'HpTopPlus', SCALED, '耐久上限加成'), (39, 'ViewPlus', SCALED, '视野加成'),
    (40, 'AttribMax', ADDITIVE, '属性上限'),  # marks the end of the range a unit copies; no quantity
    (51, 'Level', ADDITIVE, '等级'), (52, 'Exp', ADDITIVE, '经验'), (53, 'Gold', ADDITIVE, '金币'),
    (54, 'AttackSpeed2', SCALED, '连射间隔'), (55, 'HitTime', ADDITIVE, '命中次数'),
    (56, 'ExplosionRange', SCALED, '爆炸范围'),
]
# Distances are table units, 75 to a world unit; times are milliseconds; turning is degrees per second.
YARD = 75


def attribs(d):
    return '|'.join(f'{k}:{v}' for k, v in d.items())


class Attrs:
    """One attribute set: base values, their growth per level, percents and their growth."""

    def __init__(self, values=None, inc=None, pct=None, pct_inc=None):
        self.values, self.inc, self.pct, self.pct_inc = values or {}, inc or {}, pct or {}, pct_inc or {}
        known = {a[0] for a in ATTRIBUTES}
        for d in (self.values, self.inc, self.pct, self.pct_inc):
            assert set(d) <= known, f'unknown attribute in {d}'

    def row(self, rid):
        return rid, attribs(self.values), attribs(self.inc), attribs(self.pct), attribs(self.pct_inc)

    def merged(self, other):
        """This set with other's entries added (other wins on shared ids)."""
        return Attrs({**self.values, **other.values}, {**self.inc, **other.inc}, {**self.pct, **other.pct},
                     {**self.pct_inc, **other.pct_inc})


FULL_ATTRIBUTES = []  # (id, base, increase, percent, percent increase)

# ---------------------------------------------------------------- sounds
# The clips under data/Music; several rows share one clip.
BGM_HARBOUR, BGM_BATTLE, BGM_WAR_BLOOD = 'Music/BGM_Harbour', 'Music/BGM_Battle', 'Music/BGM_WarBlood'
FX_BUTTON, FX_SUCCESS, FX_DEFEAT, FX_LEVEL_UP = ('Music/Effect_Button', 'Music/Effect_Success', 'Music/Effect_Defeat',
                                                 'Music/Effect_LevelUp')
FX_COIN, FX_CANNON, FX_EXPLOSION, FX_SPLASH = ('Music/Effect_Coin', 'Music/Effect_Cannon', 'Music/Effect_Explosion',
                                               'Music/Effect_Splash')
# A hero's revival and sinking, the cheer, a skill's shield and repair and the narrator's lines each have a
# clip of their own.
FX_REVIVE, FX_HERO_SINK, FX_CHEER = 'Music/Effect_Revive', 'Music/Effect_HeroSink', 'Music/Effect_Cheer'
FX_SHIELD, FX_REPAIR = 'Music/Effect_Shield', 'Music/Effect_Repair'
VO_WELCOME, VO_SOLDIERS, VO_MONSTERS, VO_POINTS = ('Music/Narrator_Welcome', 'Music/Narrator_Soldiers',
                                                   'Music/Narrator_Monsters', 'Music/Narrator_Points')
MUSIC = [  # id, description, type (0 music, 1 effect), scene, clip, loop, positional
    (1, '港口背景音乐', 0, 'MainIslands', BGM_HARBOUR, True, 0),
    (2, '海战背景音乐一', 0, 'GameScene', BGM_BATTLE, True, 0),
    (3, '海战背景音乐二', 0, 'GameScene', BGM_BATTLE, True, 0),
    (4, '战斗基础音乐', 0, '', BGM_BATTLE, True, 0),
    (5, '港口陷落音乐', 0, '', BGM_WAR_BLOOD, False, 0),
    (6, '胜利', 1, '', FX_SUCCESS, False, 0),
    (7, '失败', 1, '', FX_DEFEAT, False, 0),
    (8, '升级', 1, '', FX_LEVEL_UP, False, 0),
    (9, '获得金币', 1, '', FX_COIN, False, 0),
    (10, '购买', 1, '', FX_COIN, False, 0),
    (11, '复活', 1, '', FX_REVIVE, False, 1),  # at the revive point
    (12, '英雄沉没', 1, '', FX_HERO_SINK, False, 1),  # where the hero sank
    (13, '士兵沉没', 1, '', FX_SPLASH, False, 1),
    (14, '建筑摧毁', 1, '', FX_EXPLOSION, False, 1),
    (15, '进攻信号', 1, '', FX_BUTTON, False, 0),
    (16, '撤退信号', 1, '', FX_BUTTON, False, 0),
    (17, '集合信号', 1, '', FX_BUTTON, False, 0),
    (18, '教学背景音乐', 0, 'NoviceGuide', BGM_HARBOUR, True, 0),
    (19, '群岛背景音乐', 0, 'GameScene2', BGM_BATTLE, True, 0),
    (20, '风暴背景音乐', 0, 'GameScene3', BGM_WAR_BLOOD, True, 0),
    (21, '欢呼', 1, '', FX_CHEER, False, 0),  # a buff's PlayCheer
    (30, '炮击', 1, '', FX_CANNON, False, 1),
    (31, '炮弹命中', 1, '', FX_EXPLOSION, False, 1),
    (32, '鱼雷发射', 1, '', FX_SPLASH, False, 1),
    (33, '鱼雷命中', 1, '', FX_EXPLOSION, False, 1),
    (40, '技能蓄力', 1, '', FX_BUTTON, False, 1),
    (41, '技能释放', 1, '', FX_CANNON, False, 1),
    (42, '技能爆炸', 1, '', FX_EXPLOSION, False, 1),
    (43, '护盾', 1, '', FX_SHIELD, False, 1),
    (44, '加速', 1, '', FX_SPLASH, False, 1),
    (45, '治疗', 1, '', FX_REPAIR, False, 1),
    (50, '解说：欢迎', 1, '', VO_WELCOME, False, 0),
    (51, '解说：士兵出发', 1, '', VO_SOLDIERS, False, 0),
    (52, '解说：野怪出现', 1, '', VO_MONSTERS, False, 0),
    (53, '解说：占领点开放', 1, '', VO_POINTS, False, 0),
    (100, '界面：技能读条', 1, '', FX_BUTTON, False, 0),
    (101, '界面：按钮一', 1, '', FX_BUTTON, False, 0),
    (102, '界面：按钮二', 1, '', FX_BUTTON, False, 0),
]
CANNON_FIRE, CANNON_HIT, TORPEDO_FIRE, TORPEDO_HIT = 30, 31, 32, 33

TIPS = [
    (1, '拖动左侧摇杆驾驶你的战舰。'), (2, '点击技能按钮释放技能。'), (3, '击沉敌方士兵可以获得金币。'),
    (4, '在商店里用金币购买装备。'), (5, '回到泉水可以恢复耐久。'), (6, '草丛可以隐藏你的战舰。'),
    (7, '摧毁敌方港口后会出现精英舰队。'), (8, '占领点可以为你的阵营提供增益。'), (9, '摧毁敌方基地即可获胜。'),
    (10, '小心浅滩，它会拖慢你的航速。'),
]

# ---------------------------------------------------------------- action and buff files
# The unit action files and the buff table are generated apart (tools/action-config) from their readable
# sources; their ids are the truth that the tables follow. Every unit with an action file is a unit
# here, every skill stage plays an action of its units' files, and every buff named here is in the buff table.
ACTION_SOURCES = os.path.join(ROOT, 'tools', 'action-config', 'sources')


def load_action_files():
    files = {}
    for name in os.listdir(ACTION_SOURCES):
        if name.startswith('Action_') and name.endswith('.json'):
            with open(os.path.join(ACTION_SOURCES, name), encoding='utf-8') as f:
                info = json.load(f)
            files[info['ID']] = {a['id'] for g in info['ActionGroups'] for a in g['actions']}
    return files


def load_buffs():
    with open(os.path.join(ACTION_SOURCES, 'BuffTable.json'), encoding='utf-8') as f:
        return sorted(b['ID'] for b in json.load(f)['BuffList'])


def load_attacks():
    """Per unit id and action id, the shape of the action's first attack, in world units and degrees: ('fan',
    reach, angle), ('ring', inner, outer) or ('cylinder', radius). The action files measure in hundredths of a
    world unit, each size scaled by its factor percent."""
    attacks = {}
    for name in os.listdir(ACTION_SOURCES):
        if not (name.startswith('Action_') and name.endswith('.json')):
            continue
        with open(os.path.join(ACTION_SOURCES, name), encoding='utf-8') as f:
            info = json.load(f)
        for g in info['ActionGroups']:
            for a in g['actions']:
                for e in a.get('events', []):
                    if e['eventType'] != 'AttackDef':
                        continue
                    t = e['eventDetailData']['attackDef']['attackType']

                    def size(key):
                        return t.get(key, 0) * t.get(key + 'Factor', 100) / 100 / 100
                    kind = t['$type']
                    if kind == 'FrameFan':
                        # The fan's end angle is stored under its factor's name.
                        shape = ('fan', size('radius'), t.get('endAngleFactor', 0) - t.get('startAngle', 0))
                    elif kind == 'FrameRing':
                        shape = ('ring', size('innerRadius'), size('outerRadius'))
                    elif kind == 'FrameCylinder':
                        shape = ('cylinder', t.get('radius', 0) * t.get('mRadiusFactor', 100) / 100 / 100)
                    else:
                        continue
                    attacks.setdefault(info['ID'], {}).setdefault(a['id'], shape)
    return attacks


def load_buff_texts():
    """Buff id: (name, description, duration in ms, effect kinds) as the buff table says."""
    with open(os.path.join(ACTION_SOURCES, 'BuffTable.json'), encoding='utf-8') as f:
        return {b['ID']: (b.get('Name') or '', b.get('Desc') or '', b.get('Duration', 0),
                          {d['type'] for d in b.get('data', [])}) for b in json.load(f)['BuffList']}


UNIT_ACTIONS = load_action_files()  # unit id: its action ids
UNIT_ATTACKS = load_attacks()
BUFF_IDS = load_buffs()
BUFF_TEXTS = load_buff_texts()


def buff(bid):
    assert bid in BUFF_IDS, f'buff {bid} is not in the buff table'
    return bid


def skill_buffs(sid):
    """The buffs of a skill: ids skill id x 100 + index."""
    return [b for b in BUFF_IDS if b // 100 == sid]


IDLE, WEAPON_ACTION, SIDE_ACTION = 'N0000', 'A0100', 'E0000'
HERO_SKILL_ACTIONS = ['K0001', 'K0002', 'K0003']  # a hero's active skills in slot order
SPAWN_BUFF, FOUNTAIN_BUFF = buff(1000), buff(1001)  # given by the battle itself, not by a skill

# ---------------------------------------------------------------- units
# id: (name, position, short name); names as in the heroes' action files
# name, class (the store's 1 重装 to 5 辅助; 0 is kept for units that are no heroes), short name
HEROES = {
    1000: ('幽灵船', 4, '幽灵'), 1001: ('炮舰', 1, '炮舰'), 1002: ('海员号', 2, '海员'),
    1003: ('铁甲舰', 3, '铁甲'), 1004: ('火箭船', 4, '火箭'), 1005: ('维京人号', 5, '维京'),
}
BACK_TO_BASE = 8000  # every hero's innate skill; the battle adds it, so no unit lists it
# Passives: 2000 leaves the ghost curse (buff 200004) when the ghost ship sinks; 5002 is the sea man's gold,
# 5003 the ironclad's reflection, 5005 tracking, 5006 ramming.
HERO_PASSIVES = {1000: 2000, 1001: 5001, 1002: 5002, 1003: 5003, 1004: 5005, 1005: 5006}


def hero_skills(h):
    k = h - 1000
    return HERO_PASSIVES[h], [2001 + 3 * k, 2002 + 3 * k, 2003 + 3 * k]


UNITS = []  # dicts, the one unit list


def unit(uid, name, sub, quality, passive, actives, attrs, position=0, items=''):
    assert uid in UNIT_ACTIONS, f'unit {uid} has no action file'
    UNITS.append(dict(id=uid, name=name, sub=sub, quality=quality, passive=passive, actives=actives, attrs=attrs,
                      position=position, items=items))


# A unit's attributes hold the strength of its own guns (WeaponAttack); how far and how often a gun fires
# belongs to the weapon items. Speeds and the view radius are table units (a hero's 600 is 8 world units per
# second, its view 1350 is 18 world units); buildings do not move or turn.
SOLDIER_ATTACK, TOWER_ATTACK, MONSTER_ATTACK, MONSTER_SHELL = 8005, 8002, 8003, 8004
for h, (name, pos, short) in HEROES.items():
    passive, actives = hero_skills(h)
    k = h - 1000
    unit(h, name, 1, 1, passive, actives,
         Attrs({HP: 1200 + 100 * k, ARMOR_HP: 300, ENERGY: 400, HP_RECOVERY: 5, ENERGY_RECOVERY: 5,
                WEAPON_ATTACK: 200 + 6 * k, CRIT_PROBABILITY: 5, MOVE_SPEED: 600, TURNING_SPEED: 180,
                VIEW_RADIUS: 1350, MASS: 5 + k},
               {HP: 120, HP_RECOVERY: 1, WEAPON_ATTACK: 8},
               {WEAPON_REDUCTION: 20 + 2 * k, SKILL_REDUCTION: 10 + 2 * k, CRIT: 150},
               {WEAPON_REDUCTION: 2, SKILL_REDUCTION: 1}),
         position=pos, items=' 5001|5006 ')
STATIONARY = {MOVE_SPEED: 0, TURNING_SPEED: 0}
SOLDIER_MELEE, SOLDIER_RANGED, SOLDIER_SIEGE = 200, 201, 202
# The guns the other units are born with (store weapons: their bags fire them on their own): the iron
# shot for soldiers and monsters, the long barrel for the siege cruiser, and for the buildings the big
# gun, whose 15 units are the longest reach in the store: a building that a hero's gun outranged was
# sunk from beyond its fire by one ship alone, and battles ended within minutes.
SOLDIER_GUN, SIEGE_GUN, TOWER_GUN = '5001', '5002', '5019'
# The melee boat's mass comes out at 2.7, which its body truncates to 2.
unit(200, '近战炮艇', 7, 1, 0, [SOLDIER_ATTACK],
     Attrs({HP: 400, WEAPON_ATTACK: 30, MOVE_SPEED: 450, TURNING_SPEED: 120, VIEW_RADIUS: 900, MASS: 2},
           {HP: 20, WEAPON_ATTACK: 2}, {WEAPON_REDUCTION: 5, MASS: 35}), items=SOLDIER_GUN)
unit(201, '远程炮艇', 7, 1, 0, [SOLDIER_ATTACK],
     Attrs({HP: 280, WEAPON_ATTACK: 42, MOVE_SPEED: 450, TURNING_SPEED: 120, VIEW_RADIUS: 1050, MASS: 2},
           {HP: 14, WEAPON_ATTACK: 3}, {WEAPON_REDUCTION: 2}), items=SOLDIER_GUN)
unit(202, '攻城巡洋舰', 7, 2, 0, [SOLDIER_ATTACK],
     Attrs({HP: 1500, WEAPON_ATTACK: 90, MOVE_SPEED: 375, TURNING_SPEED: 90, VIEW_RADIUS: 1050, MASS: 6},
           {HP: 60, WEAPON_ATTACK: 5}, {WEAPON_REDUCTION: 20, SKILL_REDUCTION: 10}), items=SIEGE_GUN)
# Unit 1 owns the public action group: the fountain, which needs no more than its idle and death actions.
# Its view radius is the reach of its healing trigger.
# A tower holds out against a wave's soldiers for minutes, and the base against a siege fleet and the heroes
# with it: the lanes fall one building at a time, not the whole side at once.
FOUNTAIN, BASE, OUTER_TOWER, PORT, HIGH_TOWER = 1, 99, 100, 101, 102
BATTERY = OUTER_TOWER  # what a capture point builds
unit(1, '补给泉', 8, 3, 0, [], Attrs({HP: 99999, **STATIONARY, VIEW_RADIUS: 750, MASS: 100}))
unit(99, '基地', 6, 3, 0, [TOWER_ATTACK],
     Attrs({HP: 6000, WEAPON_ATTACK: 40, **STATIONARY, VIEW_RADIUS: 1200, MASS: 100}, {},
           {WEAPON_REDUCTION: 40, SKILL_REDUCTION: 30}), items=TOWER_GUN)
unit(100, '外塔', 4, 2, 0, [TOWER_ATTACK],
     Attrs({HP: 2200, WEAPON_ATTACK: 25, **STATIONARY, VIEW_RADIUS: 1200, MASS: 100}, {},
           {WEAPON_REDUCTION: 25, SKILL_REDUCTION: 15}), items=TOWER_GUN)
# The inner tower is the harbour: its fall sends the enemy's siege fleet.
unit(101, '港口', 5, 3, 0, [TOWER_ATTACK],
     Attrs({HP: 2900, WEAPON_ATTACK: 35, **STATIONARY, VIEW_RADIUS: 1200, MASS: 100}, {},
           {WEAPON_REDUCTION: 35, SKILL_REDUCTION: 25}), items=TOWER_GUN)
unit(102, '高地塔', 4, 3, 0, [TOWER_ATTACK],
     Attrs({HP: 2600, WEAPON_ATTACK: 30, **STATIONARY, VIEW_RADIUS: 1200, MASS: 100}, {},
           {WEAPON_REDUCTION: 30, SKILL_REDUCTION: 20}), items=TOWER_GUN)
MONSTER_SMALL, MONSTER_MEDIUM, MONSTER_BOSS = 300, 301, 302
unit(300, '海怪幼体', 3, 1, 0, [MONSTER_ATTACK],
     Attrs({HP: 600, WEAPON_ATTACK: 35, MOVE_SPEED: 400, TURNING_SPEED: 150, VIEW_RADIUS: 750, MASS: 2}, {HP: 30},
           {WEAPON_REDUCTION: 5}), items=SOLDIER_GUN)
unit(301, '海怪', 3, 2, 0, [MONSTER_ATTACK],
     Attrs({HP: 1400, WEAPON_ATTACK: 60, MOVE_SPEED: 375, TURNING_SPEED: 120, VIEW_RADIUS: 750, MASS: 4}, {HP: 60},
           {WEAPON_REDUCTION: 10, SKILL_REDUCTION: 5}), items=SOLDIER_GUN)
unit(302, '海怪王', 3, 3, MONSTER_SHELL, [MONSTER_ATTACK],
     Attrs({HP: 4000, WEAPON_ATTACK: 120, MOVE_SPEED: 350, TURNING_SPEED: 90, VIEW_RADIUS: 900, MASS: 8}, {HP: 150},
           {WEAPON_REDUCTION: 25, SKILL_REDUCTION: 15}), items=SOLDIER_GUN)
assert sorted(u['id'] for u in UNITS) == sorted(UNIT_ACTIONS), 'units and action files differ'
for u in UNITS:
    FULL_ATTRIBUTES.append(u['attrs'].row(u['id']))


def main_type(sub):
    return {1: 1, 2: 1, 7: 2, 3: 8}.get(sub, 4)


# ---------------------------------------------------------------- skills
SKILLS = {}  # id: (name, description template, passive, stages)
STAGES = []  # dicts


def stage(sid, action, icon, release=None, target=None, link=None, consume=None, events=None, state=None,
          sounds='', attrs=None, buffs=(), cd=0):
    # A step event gives the caster the buff it names.
    for step in events or ():
        for e in step['events']:
            buff(e['EventId'])
    # A robot casts a skill at an enemy hero within its set's view radius, else within its guns' reach:
    # an attack of a hero or an item that names no view radius is cast at what its aim reaches.
    if (attrs is not None and action in HERO_SKILL_ACTIONS + [SIDE_ACTION] and release and 'Range' in release
            and (target or {}).get('Camp') == 2 and VIEW_RADIUS not in attrs.values):
        attrs = Attrs({**attrs.values, VIEW_RADIUS: release['Range']}, attrs.inc, attrs.pct, attrs.pct_inc)
    STAGES.append(dict(id=sid, release=compact(release) if release else '', target=compact(target) if target else '',
                       link=compact(link) if link else '', consume=compact(consume) if consume else '',
                       events=compact(events) if events else '', state=compact(state) if state else '',
                       sounds=sounds, attrs=attrs, buffs=ids(buff(b) for b in buffs), cd=cd, icon=icon,
                       action=action))
    if attrs:
        FULL_ATTRIBUTES.append(attrs.row(sid))
    return sid


def aim(kind, reach=None, rad=None, width=None, length=None, radius=None):
    """A stage's aim settings; reach and sizes are given in world units and stored in table units."""
    out = {'Type': kind}
    for key, v, scale in (('Range', reach, YARD), ('Rad', rad, 1), ('Width', width, YARD), ('Length', length, YARD),
                          ('Radius', radius, YARD)):
        if v is not None:
            # A reach that falls between two table units takes the farther one, so that it covers its attack.
            out[key] = math.ceil(v * scale)
    return out


def skill(sid, name, desc, passive, stage_ids):
    SKILLS[sid] = (name, desc, passive, stage_ids)


# The read of the innate back to base marks its ship with this buff (a step event's buff); once the
# read is through, the release's buff takes the ship home to its fountain.
BACK_TO_BASE_READ, BACK_TO_BASE_HOME = buff(800002), buff(800003)


def main_buff(sid):
    """The skill's first buff, which its first stage names (none when it has none)."""
    own = skill_buffs(sid)
    return own[:1]


# A stage's buff column lists what the skill module gives its owner when it builds the skills: a passive's
# lasting effect. An active skill's effect comes with its cast instead: its stage gives the caster the buff
# through an event at the start of its read (a mine field given at the battle's start would lie around the
# map's origin, where nobody sails). The buffs a skill leaves on its victims are never the caster's.
VICTIM_BUFFS = {200101, 200802}


def on_cast(buffs, steps=None):
    """The read step's events of an active stage, with its cast buffs."""
    events = [{'EventId': b, 'StartPoint': 0} for b in buffs if b not in VICTIM_BUFFS]
    steps = [dict(s, events=list(s['events'])) for s in (steps or [{'StepIndex': 1, 'events': []}])]
    read = next((s for s in steps if s['StepIndex'] == 1), None)
    if read is None:
        read = {'StepIndex': 1, 'events': []}
        steps.insert(0, read)
    read['events'] = events + read['events']
    return steps


# A stage's target record names camps relative to the caster: 2 is every other camp (the enemy and the neutral
# monsters), 1 the caster's own; the attacks and the item skills act on camp 2.
# Every stage has an attribute set: its timed steps read their times from it (ReadTime, EffectTime, CD in ms),
# and a stage without one ends at its first timed step. Damage of a skill is its stages' SkillAttack.
skill(BACK_TO_BASE, '回港', '引导{8|7|6}秒后回到己方泉水，途中移动或受击会打断。', 0, [
    stage(80001, IDLE, 'skill_8000', aim(0), {'Camp': 0, 'Max': 1, 'IncludeSelf': 1}, None, None,
          [{'StepIndex': 1, 'events': [{'EventId': BACK_TO_BASE_READ, 'StartPoint': 0}]},
           {'StepIndex': 7, 'events': [{'EventId': BACK_TO_BASE_HOME, 'StartPoint': 0}]}], None, '',
          Attrs({READ_TIME: 8000}, {READ_TIME: -1000}), main_buff(BACK_TO_BASE), 0)])
# The attacks of soldiers, buildings and monsters; the cooldown paces them.
skill(SOLDIER_ATTACK, '炮击', '普通炮击。', 0, [
    stage(80051, WEAPON_ACTION, 'skill_8005', aim(1, 8), {'Camp': 2, 'Max': 1}, None, None,
          [{'StepIndex': 1, 'events': []}], None, f'1-{CANNON_FIRE}-0',
          Attrs({CD: 1500}))])
skill(TOWER_ATTACK, '岸炮', '防御设施的炮击。', 0, [
    stage(80021, WEAPON_ACTION, 'skill_8002', aim(1, 14), {'Camp': 2, 'Max': 1, 'Order': [2, 1, 0]},
          None, None, [{'StepIndex': 1, 'events': []}], None, f'1-{CANNON_FIRE}-0',
          Attrs({CD: 2000}))])
skill(MONSTER_ATTACK, '撕咬', '野怪的近身攻击。', 0, [
    stage(80031, WEAPON_ACTION, 'skill_8003', aim(1, 5), {'Camp': 2, 'Max': 1}, None, None,
          [{'StepIndex': 1, 'events': []}], attrs=Attrs({CD: 1200}))])
skill(MONSTER_SHELL, '海怪甲壳', '受到的伤害降低{20|20|20}%。', 1, [
    stage(80041, IDLE, 'skill_8004', attrs=Attrs(pct={WEAPON_REDUCTION: 20, SKILL_REDUCTION: 20}))])
HERO_SKILL_NAMES = {  # passive, active 1, 2, 3
    1000: ('幽灵诅咒', '破甲炮', '幽灵炮击', '潜行'), 1001: ('重炮', '紧急维修', '护盾', '导弹齐射'),
    1002: ('海员赏金', '接舷战', '布雷', '闪现'), 1003: ('反射装甲', '回港补给', '嘲讽', '链锤'),
    1004: ('追踪', '鹰眼', '烟幕', '火箭雨'), 1005: ('冲撞', '狂战', '冰霜领域', '链弹'),
}
# A robot casts a usable skill at the nearest enemy hero when that hero lies inside the skill's view radius
# (without one, inside its guns' reach); it looks every one or two seconds and takes the first in slot order
# but the one it took last, while another is usable. So the slots reach ever farther: the first at what its aim
# hits, the second as an enemy hero draws near, the third from afar (the gunboat's homing missiles, the
# chain shot loaded before the guns meet, the stealth to close in), and each is cast in its own band.
# A stage that acts on its own ship targets the own camp, which a robot casts at without a range.
SELF_TARGET = {'Camp': 1, 'Max': 1, 'IncludeSelf': 1}
MID_REACH, FAR_REACH = 20 * YARD, 30 * YARD
# The sea man's mine field is laid 14 units ahead, toward the enemy it is cast at: cast from as far as the
# third slots, it lies where that enemy sails, and it is laid in most battles, not only when ships meet.
# The ironclad's taunt takes hold of what lies within its view radius: from 28 units, nearly as far as the
# third slots, it holds the enemies around the ship it is cast at, not only that ship when it comes close.
SECOND_REACH = {2008: FAR_REACH, 2011: 28 * YARD}
# The sea man boards what lies within 18 units, a little beyond his guns, so that his boarding starts as
# an enemy closes; the viking loads his chain shot from 40 units, and his guns then fire chains for the
# buff's 30 seconds while the ships close and meet.
BOARDING_REACH, CHAIN_SHOT_REACH = 18 * YARD, 40 * YARD
# The gunboat's emergency repair and the rocket ship's eagle eye act on their own ship (what the repair
# and the eagle eye's rally give: a repair over time, the view and the answers to hits and casts), so a
# robot casts them whenever it looks and they are ready: they cool down for longer than a look lasts.
SELF_FIRST = {2004: ('立即开始抢修，持续恢复耐久', 45000), 2013: ('获得周围视野并鼓舞全船，受击与命中时予以还击', 45000)}
# The blink and the ram move their ship by their stage's view radius; the ram charges as far as its
# search box reaches (its buff's Length). The view radius is the blink's reach for a robot too: it leaps
# at an enemy hero a little beyond the sea man's second slot and lands beside it.
BLINK_DISTANCE, JOSTLE_DISTANCE = 28 * YARD, 12 * YARD
# What some stages' sets feed beyond damage and times: the sea man's gold rule reads the reach and gold of
# its passive; the blink's and the ram's distances; the boarding's and the chain shot's bands; the reflection buff copies the weapon attack and reduction of its passive; the ramming passive
# times its ghost phase (effect time, then the cooldown until the next) and strikes with its skill attack;
# the shield buff takes its amount and its growth per hit from the gunboat's shield stage.
STAGE_EXTRAS = {
    50021: Attrs({VIEW_RADIUS: 12 * YARD, GOLD: 20}, {GOLD: 5}),
    50031: Attrs(pct={WEAPON_REDUCTION: 10}, pct_inc={WEAPON_REDUCTION: 5}),
    50061: Attrs({EFFECT_TIME: 1500, CD: 12000, SKILL_ATTACK: 80, VIEW_RADIUS: JOSTLE_DISTANCE}, {SKILL_ATTACK: 20}),
    20051: Attrs({ADSORB_ALL_DAMAGE: 300, ADSORB_ALL_DAMAGE_ADD: 50}, {ADSORB_ALL_DAMAGE: 100}),
    20091: Attrs({VIEW_RADIUS: BLINK_DISTANCE}),
    20071: Attrs({VIEW_RADIUS: BOARDING_REACH}),
    20181: Attrs({VIEW_RADIUS: CHAIN_SHOT_REACH}),
}


# Buffs that come with a cast beside the skill's own first buff: the stealth ends when a shell hits the
# hidden ship, the gunboat's emergency repair goes on repairing, the blink turns the ship about, the
# viking's berserk charges with its ramming passive at the enemy it fires on, the chain
# hammer shows and sounds its blow, and the eagle eye rallies the ship: it lifts slows, shortens cooldowns,
# cheers, checks for a fresh mark, links its second stage and stops other reads, and leaves the ship
# answering hits, blows and casts (a counter cast when hurt, a cheer at its cast, fury in battle, a heavy
# blow and a counter-attack bonus).
CAST_EXTRAS = {2003: [200302], 2004: [200402], 2009: [200902], 2012: [201202, 201203], 2016: [500601],
               2013: [b for b in range(201302, 201314) if b in BUFF_IDS]}
# The ghost ship's passive infects what it hits with the armour break of its armour-breaking shot: every
# hit of that shot and one shell hit in ten.
GHOST_ARMOUR_BREAK = 200001


def cast_buffs(sid):
    return main_buff(sid) + [buff(b) for b in CAST_EXTRAS.get(sid, [])]


def number(v):
    return f'{v:g}'


def on_cast_buffs(buffs):
    """The buffs an on_cast gives its caster."""
    return [b for b in buffs if b not in VICTIM_BUFFS]


# What some buffs say in their skill's description in place of the buff table's text: the numbers the stage's
# set gives them, or what a buff without a text of its own does.
BUFF_SAYS = {
    201701: lambda a: '周围海面结冰减速',
    201702: lambda a: '航迹结冰减速',
    200302: lambda a: '中弹即现形',
    200501: lambda a: f'吸收{levels(a, ADSORB_ALL_DAMAGE)}点伤害',
    200901: lambda a: f'距离{levels(a, VIEW_RADIUS, YARD)}',
    500210: lambda a: f'{levels(a, VIEW_RADIUS, YARD)}范围内每沉没一艘敌舰获得{levels(a, GOLD)}金币',
    500301: lambda a: f'火炮减伤{pct_levels(a, WEAPON_REDUCTION)}%',
    # The ram's numbers are its passive's; a cast that brings it tells what it does.
    500601: lambda a: (f'距离{levels(a, VIEW_RADIUS, YARD)}，造成{levels(a, SKILL_ATTACK)}点伤害'
                       if VIEW_RADIUS in a.values else '向前冲撞，撞晕撞上的敌舰'),
}


def buff_clause(buffs, attrs=None):
    """What the buffs a cast gives say of themselves: name, description (with the numbers the stage's set gives
    them) and how long they last."""
    parts = []
    for b in buffs:
        name, desc, duration, kinds = BUFF_TEXTS[b]
        # A buff that only shows or sounds its blow, or inner workings without a text, have nothing to tell.
        if not name or kinds <= {'PlayEffect', 'PlaySound'} or not (desc or b in BUFF_SAYS):
            continue
        if b in BUFF_SAYS:
            desc = BUFF_SAYS[b](attrs)
        said = [t for t in (desc, f'{number(duration / 1000)}秒' if duration >= 1000 else '') if t]
        parts.append(f'{name}（{"，".join(said)}）')
    return f'，附带{"、".join(parts)}' if parts else ''


def levels(attrs, key, scale=1, count=3):
    """An attribute of a set at each skill level, as a description's placeholder: '{100|130|160}'."""
    base, inc = attrs.values.get(key, 0), attrs.inc.get(key, 0)
    return said_levels([(base + inc * n) / scale for n in range(count)])


def pct_levels(attrs, key, count=3):
    base, inc = attrs.pct.get(key, 0), attrs.pct_inc.get(key, 0)
    return said_levels([base + inc * n for n in range(count)])


def said_levels(values):
    """One number when every level has it, else a placeholder the skill's level picks from."""
    if len(set(values)) == 1:
        return number(values[0])
    return '{' + '|'.join(number(v) for v in values) + '}'


def shape_text(shape):
    """Where an attack hits, as a description says it."""
    if shape[0] == 'fan':
        return f'向前方{number(shape[1])}范围内{number(shape[2])}°扇形区域'
    if shape[0] == 'ring':
        return f'对周围{number(shape[1])}至{number(shape[2])}范围内的敌人'
    return f'对周围{number(shape[1])}范围内的敌人'


def shape_reach(shape):
    return shape[2] if shape[0] == 'ring' else shape[1]


def stage_attrs(sid, attrs):
    return attrs.merged(STAGE_EXTRAS.get(sid, Attrs()))


for h, (pname, a1, a2, a3) in HERO_SKILL_NAMES.items():
    passive, actives = hero_skills(h)
    k = h - 1000
    s1, s2, s3 = actives
    # Each stage reaches as far as its action's attack hits, over the attack's angle; its description is written
    # from the same numbers: the set's damage and cooldown, the attack's shape and the buffs its cast gives.
    fan, ring, cylinder = (UNIT_ATTACKS[h][a] for a in HERO_SKILL_ACTIONS)
    assert fan[0] == 'fan' and ring[0] == 'ring' and cylinder[0] == 'cylinder', h
    # A passive gives its first buff: the ghost ship's infection (the ghost curse is put on by the ghost ship's
    # death, not by the passive).
    passive_buffs = main_buff(passive)
    passive_set = stage_attrs(passive * 10 + 1, Attrs({WEAPON_ATTACK: 5 + k}, {WEAPON_ATTACK: 3}))
    passive_text = buff_clause(passive_buffs, passive_set).replace('，附带', '；')
    skill(passive, pname, f'被动：火力提高{levels(passive_set, WEAPON_ATTACK)}点{passive_text}。', 1, [
        stage(passive * 10 + 1, IDLE, f'skill_{passive}', attrs=passive_set, buffs=passive_buffs)])
    if s1 in SELF_FIRST:
        text, cd = SELF_FIRST[s1]
        first = Attrs({CD: cd}, {CD: -5000})
        skill(s1, a1, f'{a1}：{text}，冷却{levels(first, CD, 1000)}秒。', 0, [
            stage(s1 * 10 + 1, HERO_SKILL_ACTIONS[0], f'skill_{s1}', aim(0), SELF_TARGET, None,
                  {'Type': 1, 'Num': 40}, on_cast(cast_buffs(s1)), None, '1-45-0', first, (), 800)])
    else:
        first = stage_attrs(s1 * 10 + 1, Attrs({SKILL_ATTACK: 100 + 10 * k, CD: 6000}, {SKILL_ATTACK: 30}))
        skill(s1, a1, f'{a1}：{shape_text(fan)}齐射，造成{levels(first, SKILL_ATTACK)}点伤害'
              f'{buff_clause(on_cast_buffs(cast_buffs(s1)), first)}，冷却{levels(first, CD, 1000)}秒。', 0, [
            stage(s1 * 10 + 1, HERO_SKILL_ACTIONS[0], f'skill_{s1}', aim(2, fan[1], rad=fan[2]),
                  {'Camp': 2, 'Max': 5}, None, {'Type': 1, 'Num': 40},
                  on_cast(cast_buffs(s1)), None,
                  f'1-{CANNON_FIRE}-0|1-{CANNON_HIT}-200', first, (), 800)])
    second = skill_buffs(s2)
    # Stage 1 lasts 2 s, long enough for its 1.5 s link window to stage 2; the taunt lasts as long.
    # Its cast brings the second stage's buff as well (the shield's immunity, the ghost shelling's aimed
    # shots, the frost field's path, the taunt's hold), which a linked second press gives once more.
    link = {'Type': 1, 'StartCheckTimePoint': 300, 'CheckTime': 1500}
    second_a = stage_attrs(s2 * 10 + 1, Attrs({SKILL_ATTACK: 150 + 10 * k, EFFECT_TIME: 2000, CD: 8000,
                                               VIEW_RADIUS: SECOND_REACH.get(s2, MID_REACH)},
                                              {SKILL_ATTACK: 50, CD: -1000}))
    second_b = Attrs({SKILL_ATTACK: 60, CD: 8000}, {SKILL_ATTACK: 20, CD: -1000})
    skill(s2, a2, f'{a2}：{shape_text(ring)}造成{levels(second_a, SKILL_ATTACK)}点伤害'
          f'{buff_clause(on_cast_buffs(second[:2]), second_a)}，{number(link["CheckTime"] / 1000)}秒内再按一次追加'
          f'{levels(second_b, SKILL_ATTACK)}点伤害{buff_clause(on_cast_buffs(second[1:2]), second_b)}，'
          f'冷却{levels(second_a, CD, 1000)}秒。', 0, [
        stage(s2 * 10 + 1, HERO_SKILL_ACTIONS[1], f'skill_{s2}', aim(3, shape_reach(ring)),
              {'Camp': 2, 'Max': 3}, link, {'Type': 1, 'Num': 60},
              on_cast(second[:2]),
              {'InterruptInfo': '1', 'SkipInfo': '', 'PressInfo': ''}, '1-40-0|1-41-300', second_a, (), 500),
        stage(s2 * 10 + 2, HERO_SKILL_ACTIONS[1], f'skill_{s2}b', aim(2, shape_reach(ring), rad=360),
              {'Camp': 2, 'Max': 5}, None, {'Type': 1, 'Num': 0},
              on_cast(second[1:2]), None, '1-42-0', second_b, (), 500)])
    third = stage_attrs(s3 * 10 + 1, Attrs({SKILL_ATTACK: 300 + 20 * k, CD: 12000, VIEW_RADIUS: FAR_REACH},
                                           {SKILL_ATTACK: 120}))
    skill(s3, a3, f'{a3}：{shape_text(cylinder)}造成{levels(third, SKILL_ATTACK)}点伤害'
          f'{buff_clause(on_cast_buffs(cast_buffs(s3)), third)}，冷却{levels(third, CD, 1000)}秒。', 0, [
        stage(s3 * 10 + 1, HERO_SKILL_ACTIONS[2], f'skill_{s3}', aim(4, cylinder[1], radius=cylinder[1]),
              {'Camp': 2, 'Max': -1, 'IncludeSelf': 0}, None, {'Type': 1, 'Num': 100},
              on_cast(cast_buffs(s3), [{'StepIndex': 1, 'events': []}, {'StepIndex': 2, 'events': []}]),
              {'InterruptInfo': '', 'SkipInfo': '2', 'PressInfo': '1'}, '1-40-0|2-42-0|2-43-100', third, (), 1000)])
# Item skills, played with the side action that every hero's file has. 8001 is left out of the tutorial.
REPAIR, FULL_SPEED, FOCUS_FIRE, BROADSIDE, DEVOUR = 8001, 8091, 2019, 2020, 2021
# The items' own skills. A robot turns to them when none of its ship's skills fits (no enemy hero within
# their 30 units, which is most of the time), in bag order; they cool down for longer than a robot's pause
# after a cast, so that a bag's skills take turns. The repair and the full
# speed act on the ship itself, which needs no range. The others reach beyond the ship's skills: the focus
# locks on the nearest enemy as an enemy hero draws near the front, the seeing line's devour drains the
# nearest enemy as far as it sees, and the broadside rakes what sails abeam as the robot closes on an enemy
# hero, where soldiers and monsters fill the sea.
ITEM_REACH, BROADSIDE_REACH, FOCUS_REACH = 40 * YARD, 45 * YARD, 60 * YARD
ITEM_CD = 60000
REPAIR_SET = Attrs({HP: 200, CD: ITEM_CD}, {HP: 100})
skill(REPAIR, '紧急修理', f'立即恢复{levels(REPAIR_SET, HP)}点耐久，冷却{levels(REPAIR_SET, CD, 1000)}秒。', 0, [
    stage(80011, SIDE_ACTION, 'skill_8001', aim(0), SELF_TARGET, None,
          {'Type': 2, 'Num': 1}, on_cast(main_buff(REPAIR)), None, '1-45-0', REPAIR_SET, (), 0)])
FULL_SPEED_SET = Attrs({EFFECT_TIME: 4000, CD: ITEM_CD}, pct={MOVE_SPEED: 20}, pct_inc={MOVE_SPEED: 10})
skill(FULL_SPEED, '全速前进', f'航速提高{pct_levels(FULL_SPEED_SET, MOVE_SPEED)}%，持续'
      f'{levels(FULL_SPEED_SET, EFFECT_TIME, 1000)}秒，冷却{levels(FULL_SPEED_SET, CD, 1000)}秒。', 0, [
    stage(80911, SIDE_ACTION, 'skill_8091', aim(0), SELF_TARGET, None, None,
          on_cast(main_buff(FULL_SPEED)), None, '1-44-0', FULL_SPEED_SET, (), 0)])
# The focus searches as far as its reach or the bag's guns, whichever is farther.
FOCUS_SET = Attrs({VIEW_RADIUS: FOCUS_REACH, WEAPON_ATTACK: 20, EFFECT_TIME: 5000, CD: ITEM_CD}, {WEAPON_ATTACK: 10})
skill(FOCUS_FIRE, '集火', f'锁定{levels(FOCUS_SET, VIEW_RADIUS, YARD)}范围内最近的敌人集中炮火，'
      f'冷却{levels(FOCUS_SET, CD, 1000)}秒。', 0, [
    stage(20191, SIDE_ACTION, 'skill_2019', aim(1, FOCUS_REACH // YARD), {'Camp': 2, 'Order': [1, 2, 8]},
          None, None, on_cast(main_buff(FOCUS_FIRE)), None, '', FOCUS_SET, (), 0)])
BROADSIDE_SET = Attrs({SKILL_ATTACK: 120, CD: 10000, VIEW_RADIUS: BROADSIDE_REACH}, {SKILL_ATTACK: 40})
skill(BROADSIDE, '侧舷齐射', f'两侧同时开火，造成{levels(BROADSIDE_SET, SKILL_ATTACK)}点伤害，'
      f'冷却{levels(BROADSIDE_SET, CD, 1000)}秒。', 0, [
    stage(20201, SIDE_ACTION, 'skill_2020', aim(2, 10, rad=120), {'Camp': 2, 'Max': 4}, None,
          {'Type': 1, 'Num': 30}, on_cast(main_buff(BROADSIDE)), None, f'1-{CANNON_FIRE}-0', BROADSIDE_SET, (), 600)])
DEVOUR_SET = Attrs({SKILL_ATTACK: 50, EFFECT_TIME: 6000, CD: ITEM_CD}, {SKILL_ATTACK: 20})
skill(DEVOUR, '噬灵', f'吞噬{number(ITEM_REACH / YARD)}范围内最近敌人的士气，持续{levels(DEVOUR_SET, EFFECT_TIME, 1000)}秒，'
      f'冷却{levels(DEVOUR_SET, CD, 1000)}秒。', 0, [
    stage(20211, SIDE_ACTION, 'skill_2021', aim(4, ITEM_REACH // YARD, radius=5), {'Camp': 2, 'Max': 3}, None,
          {'Type': 1, 'Num': 80}, on_cast(main_buff(DEVOUR)), None, '1-43-0', DEVOUR_SET, (), 1000)])
assert set(STAGE_EXTRAS) <= {s['id'] for s in STAGES}, 'extras for a stage that does not exist'

# ---------------------------------------------------------------- items
# id: (name, kind, level, price of its own, parts, unit attributes, extra)
ITEMS = {}


def item(iid, name, kind, level, cost, parts=(), attrs=None, weapon=None, skills=(), group=0, ship=None, icon=None):
    ITEMS[iid] = dict(name=name, kind=kind, level=level, cost=cost, parts=list(parts), attrs=attrs or Attrs(),
                      weapon=weapon, skills=list(skills), group=group, ship=ship, icon=icon or f'item_{iid}')


def gun(fire, hit, bullets, effect, reach, interval, model=''):
    """A weapon: its sounds, shots per volley and hit effect, its reach in world units and ms between shots, and
    its projectile model (empty: the plain shell "Bullet_Empty"; a model whose id starts with "Missile" flies as
    a guided missile)."""
    return dict(fire=fire, hit=hit, bullets=bullets, effect=effect, reach=reach, interval=interval, model=model)


# The torpedo tubes launch guided torpedoes.
TORPEDO_MODEL = 'Missile_Torpedo'


# A weapon's reach is its shot set's ViewRadius, so range bonuses live there: the long barrel and the long
# guns built from it reach farther; items that are not weapons widen the view instead.
CANNON, TORPEDO = (CANNON_FIRE, CANNON_HIT), (TORPEDO_FIRE, TORPEDO_HIT)
item(5001, '铁炮弹', 'Weapon', 1, 300, attrs=Attrs({WEAPON_ATTACK: 10}), weapon=gun(*CANNON, 1, 'Hit_Cannon', 10, 1000))
item(5002, '长炮管', 'Weapon', 1, 350, attrs=Attrs({VIEW_PLUS: YARD}), weapon=gun(*CANNON, 1, 'Hit_Cannon', 12, 1200))
item(5003, '橡木船板', 'Equip', 1, 300, attrs=Attrs({HP: 150}))
item(5004, '铜皮装甲', 'Equip', 1, 350, attrs=Attrs(pct={WEAPON_REDUCTION: 5}))
item(5005, '帆布帆', 'Sail', 1, 300, attrs=Attrs({MOVE_SPEED: YARD}), skills=[FULL_SPEED], group=1)
# The seeing line, from the telescope to the sea god's eye, finds the enemies' crews to prey on: its
# devour feeds on their morale.
item(5006, '望远镜', 'Prop', 1, 200, attrs=Attrs({VIEW_RADIUS: 2 * YARD}), skills=[DEVOUR])
item(5007, '朗姆酒桶', 'Prop', 1, 150, attrs=Attrs({HP_RECOVERY: 5}), skills=[REPAIR])
item(5008, '火药桶', 'Prop', 1, 250, attrs=Attrs({CRIT_PROBABILITY: 5}))
item(5009, '船锚', 'Equip', 1, 250, attrs=Attrs({MASS: 1}))
item(5010, '海图', 'Prop', 1, 200, attrs=Attrs({ENERGY_RECOVERY: 3}))
item(5011, '链弹炮', 'Weapon', 2, 400, [5001, 5008], Attrs({WEAPON_ATTACK: 25, CRIT_PROBABILITY: 8}),
     gun(*CANNON, 2, 'Hit_Chain', 10, 1000), skills=[FOCUS_FIRE])
item(5012, '远程火炮', 'Weapon', 2, 450, [5002, 5006], Attrs({WEAPON_ATTACK: 15, VIEW_PLUS: 2 * YARD}),
     gun(*CANNON, 1, 'Hit_Cannon', 14, 1200))
item(5013, '双层船壳', 'Equip', 2, 400, [5003, 5003], Attrs({HP: 400}))
item(5014, '钢甲', 'Equip', 2, 450, [5004, 5009], Attrs({MASS: 1}, pct={WEAPON_REDUCTION: 10}))
item(5015, '三角帆', 'Sail', 2, 400, [5005, 5010], Attrs({MOVE_SPEED: 2 * YARD, TURNING_SPEED: 20}), group=1)
item(5016, '鱼雷管', 'Weapon', 2, 500, [5001, 5002], Attrs({WEAPON_ATTACK: 30}),
     gun(*TORPEDO, 2, 'Hit_Torpedo', 11, 1500, TORPEDO_MODEL), skills=[BROADSIDE])
item(5017, '医疗舱', 'Prop', 2, 350, [5007, 5003], Attrs({HP: 200, HP_RECOVERY: 10}), skills=[REPAIR])
item(5018, '瞭望台', 'Prop', 2, 300, [5006, 5010], Attrs({VIEW_RADIUS: 4 * YARD, ENERGY_RECOVERY: 5}))
# Its critical multiplier bonus is a percent like the hero's own: 25 adds x0.25.
item(5019, '巨炮', 'Weapon', 3, 800, [5011, 5012], Attrs({WEAPON_ATTACK: 60, CRIT_PROBABILITY: 10}, pct={CRIT: 25}),
     gun(*CANNON, 3, 'Hit_Big', 15, 1400), skills=[FOCUS_FIRE])
item(5020, '要塞装甲', 'Equip', 3, 800, [5013, 5014], Attrs({HP: 800}, pct={WEAPON_REDUCTION: 15, SKILL_REDUCTION: 10}))
item(5021, '风暴之帆', 'Sail', 3, 700, [5015, 5005], Attrs({MOVE_SPEED: 4 * YARD, TURNING_SPEED: 40}),
     skills=[FULL_SPEED], group=1)
item(5022, '雷霆鱼雷', 'Weapon', 3, 900, [5016, 5008], Attrs({WEAPON_ATTACK: 70, CRIT_PROBABILITY: 15}),
     gun(*TORPEDO, 2, 'Hit_Torpedo', 12, 1500, TORPEDO_MODEL), skills=[BROADSIDE])
item(5023, '不沉之舰', 'Equip', 3, 900, [5020, 5017],
     Attrs({HP: 1500, HP_RECOVERY: 20}, pct={WEAPON_REDUCTION: 20, SKILL_REDUCTION: 15}))
item(5024, '海神之眼', 'Prop', 3, 600, [5018, 5012], Attrs({VIEW_RADIUS: 6 * YARD, VIEW_PLUS: 3 * YARD}),
     skills=[DEVOUR])
for n, h in enumerate(sorted(HEROES)):
    item(5025 + n, HEROES[h][0], 'Ship', 1, 800 + 100 * n, group=2, ship=h, icon=f'ship_{h}')


def store_showcase_items():
    """A third top weapon, so the weapon tab's columns hold 2, 3 and 3 items (a full last row)."""
    item(5031, '连珠炮', 'Weapon', 3, 850, [5012, 5016], Attrs({WEAPON_ATTACK: 65, CRIT_PROBABILITY: 12}),
         gun(*CANNON, 3, 'Hit_Chain', 14, 1300))


store_showcase_items()
assert len(ITEMS) == 31
# Every weapon reaches less far than a hero sees.
assert all(it['weapon']['reach'] * YARD < 1350 for it in ITEMS.values() if it['weapon'])

# finished lists follow from the recipes
FINISHED = {i: [] for i in ITEMS}
for iid, it in ITEMS.items():
    for p in it['parts']:
        if iid not in FINISHED[p]:
            FINISHED[p].append(iid)


HERO_CLASSES = {1: '重装', 2: '强击', 3: '主力', 4: '游击', 5: '辅助'}  # as the store names them


def item_desc(iid):
    """An item's description, written from what it gives: its attributes, its gun, its skills, or its ship."""
    it = ITEMS[iid]
    if it['ship']:
        name, position, _ = HEROES[it['ship']]
        passive, actives = hero_skills(it['ship'])
        return (f"换乘{name}（{HERO_CLASSES[position]}）：主动技能{'、'.join(SKILLS[k][0] for k in actives)}，"
                f"被动技能{SKILLS[passive][0]}。")
    names = {a[0]: a[3] for a in ATTRIBUTES}
    a = it['attrs']
    # Distances and speeds are shown in world units, as the reaches are.
    said = [f'{names[k]}+{number(v / YARD if k in (VIEW_RADIUS, VIEW_PLUS, MOVE_SPEED) else v)}'
            for k, v in a.values.items()]
    said += [f'{names[k]}+{number(v)}%' for k, v in a.pct.items()]
    if it['weapon']:
        w = it['weapon']
        said.append(f"射程{number(w['reach'])}，每{number(w['interval'] / 1000)}秒开火{w['bullets']}发")
    if it['skills']:
        said.append('技能：' + '、'.join(SKILLS[k][0] for k in it['skills']))
    return f"{it['name']}：{'，'.join(said)}。"


def price(iid):
    it = ITEMS[iid]
    return it['cost'] + sum(price(p) for p in it['parts'])


# A weapon's shot set: the damage of a volley (shared out among its shots), the reach, the interval and
# the shells' speed (30 world units a second).
SHELL_SPEED = 30 * YARD
for iid, it in ITEMS.items():
    FULL_ATTRIBUTES.append(it['attrs'].row(iid + 1000))
    if it['weapon']:
        w = it['weapon']
        FULL_ATTRIBUTES.append(Attrs({WEAPON_ATTACK: 40 + 10 * it['level'], ATTACK_SPEED: w['interval'],
                                      VIEW_RADIUS: w['reach'] * YARD, MOVE_SPEED: SHELL_SPEED}).row(iid + 2000))

RECOMMENDED = []  # (war level, hero, scheme, items, text)
SHIP_OF = {h: 5025 + n for n, h in enumerate(sorted(HEROES))}
ROBOT_TRADE = {1001: 1002}
for h in sorted(HEROES):
    k = h - 1000
    # The rum barrel after the first gun brings the repair into the fight.
    attack = [5001, 5011, 5007, 5019, 5005, 5015, 5021] if k % 2 == 0 else [5001, 5016, 5007, 5022, 5005, 5015, 5024]
    # The robots sail every hero ship (the room draws them); the gunboat's build (scheme 1, which robots follow)
    # trades up to the sea man's ship after its second gun, which keeps the mine field of the sea man and the
    # missiles of a gunboat in more battles. The other builds keep their ship.
    if h in ROBOT_TRADE:
        attack = attack[:4] + [SHIP_OF[ROBOT_TRADE[h]]] + attack[4:]
    defend = [5003, 5013, 5020, 5004, 5017, 5023]
    for level in (1, 3, 4):
        RECOMMENDED.append((level, h, 1, attack, '火力优先：先出武器，再补航速。'))
        RECOMMENDED.append((level, h, 2, defend, '生存优先：叠加耐久与装甲。'))
    RECOMMENDED.append((2, h, 1, [5001, 5005, 5003], '教学推荐：炮弹、帆和船板。'))


def balanced_builds():
    """A third build on war level 1 whose scheme number is not its position among the hero's builds."""
    for h in sorted(HEROES):
        RECOMMENDED.append((1, h, 5, [5002, 5012, 5031, 5004, 5014, 5020], '均衡：远程火力加装甲。'))


balanced_builds()

# ---------------------------------------------------------------- presentation
EFFECTS = [  # id, description, path, type, time ms, scale
    (1, '炮口火光', 'Effects/MuzzleFlash', 1, 300, '1,1,1'), (2, '炮弹命中', 'Effects/Hit_Cannon', 1, 500, '1,1,1'),
    (3, '爆炸', 'Effects/Explosion', 1, 1200, '2,2,2'), (4, '水花', 'Effects/Splash', 2, 800, '1.5,1.5,1.5'),
    (5, '护盾', 'Effects/Shield', 3, 4000, '1,1,1'), (6, '治疗', 'Effects/Heal', 3, 1500, '1,1,1'),
    (7, '升级光环', 'Effects/LevelUp', 2, 2000, '1,1,1'), (8, '沉没漩涡', 'Effects/Sink', 2, 3000, '2,1,2'),
    (3002, '宝箱出现', 'Effects/DropBoxAppear', 1, 1500, '1,1,1'), (3003, '宝箱拾取', 'Effects/DropBoxPickUp', 1, 1000, '1,1,1'),
    # The tutorial's set pieces; they run until the tutorial takes them away.
    (1000, '教学封墙', 'Effects/NoviceGuide/FengQiang', 1, 0, '1,1,1'),
    (1001, '教学敌人标记', 'Effects/NoviceGuide/EnemyTag', 1, 0, '1,1,1'),
    (1002, '教学野怪标记', 'Effects/NoviceGuide/MonsterTag', 1, 0, '1,1,1'),
    (1003, '教学路径箭头', 'Effects/NoviceGuide/PathArrow', 1, 0, '1,1,1'),
    (1005, '教学目标点', 'Effects/NoviceGuide/GoalSign', 1, 0, '1,1,1'),
    # Capture points: the flash of a capture (and of a tower point's new tower), then the owner's
    # colour at rest, which stays until the ring replaces it.
    (1007, '红方占领', 'Effects/OccupyPoint/Capture_Red', 1, 2000, '1,1,1'),
    (1008, '蓝方占领', 'Effects/OccupyPoint/Capture_Blue', 1, 2000, '1,1,1'),
    (1009, '红方占领完成', 'Effects/OccupyPoint/Own_Red', 1, 0, '1,1,1'),
    (1010, '蓝方占领完成', 'Effects/OccupyPoint/Own_Blue', 1, 0, '1,1,1'),
    (1011, '中立占领点', 'Effects/OccupyPoint/Own_Neutral', 1, 0, '1,1,1'),
    # The base blowing up at the game-over camera stop; the template ends itself a little later.
    (3010, '基地爆炸', 'Effects/Base_Explode', 1, 2500, '1,1,1'),
    # A blink's start and end flashes, by the blinking unit's quality (1, 2, 3).
    (3004, '闪现开始', 'Effects/Blink_Start_1', 1, 800, '1,1,1'), (3005, '闪现结束', 'Effects/Blink_End_1', 1, 800, '1,1,1'),
    (3006, '闪现开始', 'Effects/Blink_Start_2', 1, 800, '1,1,1'), (3007, '闪现结束', 'Effects/Blink_End_2', 1, 800, '1,1,1'),
    (3008, '闪现开始', 'Effects/Blink_Start_3', 1, 800, '1,1,1'), (3009, '闪现结束', 'Effects/Blink_End_3', 1, 800, '1,1,1'),
]
SHAKES = {
    1: [{'ShakeType': 0, 'Duration': 0.5, 'ToV3': {'x': 0.6, 'y': 0.6, 'z': 0}, 'Vibrato': 30}],
    2: [{'ShakeType': 0, 'Duration': 0.3, 'ToV3': {'x': 0.3, 'y': 0.3, 'z': 0}},
        {'ShakeType': 1, 'Duration': 0.3, 'Delay': 0.1, 'ToV3': {'x': 0, 'y': 0, 'z': 2}, 'Ease': 6}],
    3: [{'ShakeType': 2, 'Duration': 0.4, 'From': 40, 'To': 45, 'Ease': 2, 'Loops': 2},
        {'Use': False, 'ShakeType': 0, 'ToV3': {'x': 1, 'y': 1, 'z': 1}}],
}
SKILL_SHAKES = [(hero_skills(1000)[1][1], 2), (hero_skills(1002)[1][1], 3), (hero_skills(1005)[1][1], 2)]

NARRATOR = [  # id, time ms, end time ms, type (0 text, 1 sound), music or tips id
    (1, 0, 0, 1, 50), (2, 5000, 6000, 0, 1), (3, 15000, 6000, 0, 2), (4, 30000, 0, 1, 51),
    (5, 60000, 8000, 0, 3), (6, 90000, 0, 1, 52), (7, 120000, 8000, 0, 8), (8, 180000, 0, 1, 53),
]

# ---------------------------------------------------------------- lobby
# The tavern's duties 0..5 (also the line-up positions) and the five qualities, white to golden.
SAILOR_DUTIES = {0: '航海士', 1: '掌舵手', 2: '风帆手', 3: '水手长', 4: '火炮手', 5: '修理匠'}
SAILOR_QUALITIES = ['白色', '蓝色', '紫色', '橙色', '金色']
SURNAMES = ['林', '陈', '王', '', '赵', '', '周', '吴', '', '郑']
FORENAMES = ['海', '风', '云', '涛', '帆', '航', '浪', '锚', '舟', '澜']

# ---------------------------------------------------------------- harbour buildings
# The buildings of the harbour island. Type 1: shown and upgradable in the
# building menu's upgrade mode; the click event names the building's function;
# the models are the templates UI/Prefab/MainMenu/<model>.
BUILDINGS = [  # id, name, type, model, position, rotation, unlock level, click event, upgrade icon, name icon
    (1, '船坞', 1, 'Building_Dock', '-9,0,9', '0,20,0', 1, 'OnDock', 'up_dock', 'name_dock'),
    (2, '酒馆', 1, 'Building_Tavern', '-9,0,1', '0,0,0', 1, 'OnPub', 'up_tavern', 'name_tavern'),
    (3, '对战大厅', 2, 'Building_Arena', '0,0,11', '0,0,0', 1, 'OnMatch', 'up_arena', 'name_arena'),
    (4, '建造坊', 3, 'Building_Workshop', '9,0,1', '0,-15,0', 1, 'OnBuild', 'up_workshop', 'name_workshop'),
    (5, '灯塔', 1, 'Building_Lighthouse', '10,0,10', '0,0,0', 5, 'OnAdventure', 'up_light', 'name_light'),
    (6, '排行榜', 4, 'Building_Rank', '0,0,2', '0,0,0', 1, 'OnRank', 'up_rank', 'name_rank'),
]


def building_upgrade_cost(building, level):
    return 100 * level


# ---------------------------------------------------------------- war levels
WAR_LEVELS = [  # id, scene, map
    (1, 'GameScene', 'SeaMap'), (2, 'NoviceGuide', 'GuideMap'), (3, 'GameScene2', 'IslesMap'),
    (4, 'GameScene3', 'StormMap'),
]
NORMAL_WAVE, GUIDE_WAVE, ELITE_WAVE, FLANK_WAVE, FLANK_MAIN_WAVE = 1, 2, 3, 4, 5
TEAMS = [  # id, description, per group: delay, unit, count, interval, repeat
    (NORMAL_WAVE, '普通兵线', [(0, SOLDIER_MELEE, 5, 800, 30000), (2500, SOLDIER_RANGED, 3, 800, 30000)], 1),
    (GUIDE_WAVE, '教学兵线', [(0, SOLDIER_MELEE, 2, 1000, 40000)], 1),
    (ELITE_WAVE, '精英舰队', [(0, SOLDIER_SIEGE, 1, 0, 60000), (1000, SOLDIER_MELEE, 2, 800, 60000)], 2),
    (FLANK_WAVE, '侧翼舰队', [(0, SOLDIER_SIEGE, 2, 1500, 30000)], 2),
    (FLANK_MAIN_WAVE, '侧翼主力', [(0, SOLDIER_SIEGE, 8, 1000, 30000)], 2),
]
# Equal waves meet mid-lane and wear each other down for ever, so from FLANK_START each camp also
# sends a siege fleet down one flank: red the first lane, blue the third, the mirror image of it on
# this map. The two fleets never meet; each breaks the other camp's flank, and the battle ends. The
# fleet of FLANK_MAIN_START is big enough to sink a base that the heroes defend, so that a battle whose
# heroes hold their flank still ends within minutes.
FLANK_START, FLANK_MAIN_START = 270000, 450000
FLANK_LANES = {1: 0, 3: 1}  # lane: the camp whose head of it sends the flank fleet
# The tutorial's own camp always wins, even when the novice only watches: from GUIDE_ASSAULT_START
# its head sends siege ships as well.
GUIDE_ASSAULT_START = 360000
NORMAL_SCHEDULE, GUIDE_SCHEDULE, FLANK_SCHEDULE, GUIDE_ASSAULT_SCHEDULE = 1, 2, 3, 4
SCHEDULES = [  # id, scene id, description, entries (start, team, end)
    (NORMAL_SCHEDULE, 1, '普通兵线日程', [(30000, NORMAL_WAVE, -1), (-100, ELITE_WAVE, -1)]),
    (FLANK_SCHEDULE, 1, '侧翼兵线日程', [(30000, NORMAL_WAVE, -1), (-100, ELITE_WAVE, -1), (FLANK_START, FLANK_WAVE, -1), (FLANK_MAIN_START, FLANK_MAIN_WAVE, -1)]),
    (GUIDE_SCHEDULE, 2, '教学兵线日程', [(20000, GUIDE_WAVE, 600000)]),
    (GUIDE_ASSAULT_SCHEDULE, 2, '教学进攻日程', [(20000, GUIDE_WAVE, 600000), (GUIDE_ASSAULT_START, FLANK_WAVE, -1)]),
]
FORMATIONS = [
    (1, '三角阵', ['0,0,0', '2,0,-2', '-2,0,-2', '4,0,-4', '-4,0,-4', '0,0,-4', '2,0,-6', '-2,0,-6']),
    (2, '双纵队', ['0,0,0', '2,0,0', '0,0,-2', '2,0,-2', '0,0,-4', '2,0,-4', '0,0,-6', '2,0,-6']),
]
MONSTER_AREA_KIND, TOWER_AREA_KIND = 1, 2
# The lanes that soldier waves march; lane 4 is the robots' own.
SOLDIER_LANES = (1, 2, 3)
# Every building of a battle is made by the tower area of its map tower id, at once and never again:
# per lane an outer tower and an inner one (the middle lane's inner one is the harbour), the base and
# the spring that heals in the fountain. Blue's ids are red's plus 10.
TOWER_UNITS = {1: OUTER_TOWER, 2: HIGH_TOWER, 3: OUTER_TOWER, 4: PORT, 5: OUTER_TOWER, 6: HIGH_TOWER, 7: BASE,
               8: FOUNTAIN}
MONSTER_CAMPS = {  # area id: (refresh entries (time, units, cd), spots with the units that may stand there)
    1: ([(30000, [300, 300], 60000), (300000, [302], 180000)], [('monster_1a', [300, 302]), ('monster_1b', [300])]),
    2: ([(30000, [301], 90000)], [('monster_2a', [301]), ('monster_2b', [301])]),
    3: ([(30000, [300, 300], 60000), (300000, [302], 180000)], [('monster_3a', [300, 302]), ('monster_3b', [300])]),
    4: ([(30000, [301], 90000)], [('monster_4a', [301]), ('monster_4b', [301])]),
}
OCCUPY_FUNCTIONS = [  # id, type, description, parameter description, parameters
    (1, 100, '增益光环', '1目标规则 2增益编号', ['1', str(buff(201102))]),
    (2, 101, '建造炮台', '1阵营规则 2数量 3单位 4阵型', ['1', '1', str(BATTERY), '0']),
    (3, 102, '瞭望眼', '1视野', ['12.5']),
    (4, 103, '金币收入', '1每秒金币', ['5']),
    (5, 104, '换船许可', '', []),
]
OCCUPY_POINTS = {  # war level: [(spot, type, radius, need time, functions)]
    1: [('occupy_1', 1, '4', 5000, [1, 4]), ('occupy_2', 1, '4', 5000, [1, 4]), ('occupy_3', 2, '3.5', 8000, [2, 3]),
        ('occupy_4', 2, '3.5', 8000, [2, 3])],
    2: [('occupy_1', 1, '4', 3000, [4, 5])],
    3: [('occupy_1', 1, '4', 5000, [1, 5]), ('occupy_2', 1, '4', 5000, [1, 5]), ('occupy_3', 2, '3.5', 8000, [2, 3]),
        ('occupy_4', 2, '3.5', 8000, [2, 3])],
    # The storm sea's two points lie in grass between the lanes: their holder keeps a lookout there.
    4: [('occupy_3', 2, '3.5', 8000, [2, 3]), ('occupy_4', 2, '3.5', 8000, [2, 3])],
}
DROP_BUFFS = [(buff(b), w) for b, w in ((200401, 10), (201311, 0), (200501, 30), (200303, 20), (201305, 15))]
GUIDE_SHIP = 1002  # the tutorial player's ship
# The tutorial's script: the rows run when the skill panel "NRightDown" opens on war level 2 (its
# battle's start command opens it first). Highlight rows name a control path below the battle canvas.
GUIDE_PANEL = 'UICommon/NRightDown/Obj/USParent'
GUIDE_STORE = 'UICommon/LeftUp/GoldImage'
GUIDE_TEXTS = [  # narrator and tips id, text
    (101, '欢迎来到新手教学！我是你的领航员。'),
    (102, '拖动左下角的摇杆驾驶你的战舰，跟着箭头航行。'),
    (103, '按住技能按钮瞄准，松开就能释放技能。'),
    (104, '击沉了敌方士兵，获得了金币！点这里打开商店。'),
    (105, '敌方战舰来了！靠近它，用技能把它击沉。'),
    (106, '教学完成！摧毁敌方基地就能赢得战斗。'),
]
GUIDE_SOLDIER_FORMATION = 3


def tutorial_texts():
    """NarratorTable rows of type 0 (text) pointing at Tips rows of the same id, and those Tips rows."""
    return [(i, 0, 0, 0, i) for i, _ in GUIDE_TEXTS], list(GUIDE_TEXTS)


def tutorial_formations():
    # Each soldier of a tutorial group stands one offset from the one before.
    return [(GUIDE_SOLDIER_FORMATION, '教学纵队', ['0,0,0'] + ['1.5,0,0'] * 7)]


def tutorial_script(maps):
    """(system, event, wait, control, description, params p1..p6 and other) of every tutorial step."""
    m = maps['GuideMap']
    rx, rz = m.spot_world('red_spring')
    bx, bz = m.spot_world('blue_spring')
    # Behind the player's home, seen from the enemy: the enemy hero is placed from its own home toward it.
    lx, lz = rx - bx, rz - bz
    length = (lx * lx + lz * lz) ** 0.5 or 1.0
    behind = f'{rx + 5 * lx / length:g},{rz + 5 * lz / length:g},0'

    def row(event, wait, desc, *params, control=''):
        p = [str(v) for v in params] + [''] * (7 - len(params))
        return ('NRightDown', event, wait, control, desc, p)
    slot = lambda k: f'{GUIDE_PANEL}/Slot{k}/Btn'
    return [
        row(101, True, '等待战舰出现', 0),
        row(106, False, '暂停战斗', 0),
        row(104, False, '锁住摇杆', 0, 'joystick'),
        row(100, True, '领航员：欢迎', 0, 101, -1),
        row(100, True, '领航员：操作说明', 1, 102, 0),
        row(113, False, '记下当前战舰', 1),
        row(106, False, '继续战斗', 1),
        row(104, False, '放开摇杆', 1, 'joystick'),
        # The wall stands past the second goal, on the way to the enemy: nothing the player is sent
        # to (the goals, the soldiers' creation point) lies behind it.
        row(102, False, '升起封墙', 1, 3),
        row(103, True, '航行到第一个目标点', 0, 0),
        row(103, True, '航行到第二个目标点', 1, 1),
        row(116, False, '禁用第二个舰船技能', 0, 1),
        row(116, False, '禁用第三个舰船技能', 0, 2),
        row(104, False, '只显示舰船技能', 1, 'RightDownView', '', '', '', '', '隐藏回城'),
        row(0, False, '高亮第一个技能', '0,160,0', 1, 103, control=slot(0)),
        # The enemy group appears at the first goal (creation point 2), its column reaching toward the
        # ship at the second goal, 22 units off; the tag's range (30 units) takes in all of it from
        # anywhere the second goal's arrows leave the ship.
        row(111, False, '刷出敌方士兵', 2, 3, SOLDIER_MELEE, 1, GUIDE_SOLDIER_FORMATION),
        row(108, False, '新手保护', 1),
        row(107, False, '标记附近的敌方士兵', 0, 2250),
        row(110, True, '等待标记的士兵全部沉没'),
        row(109, False, '奖励金币', 600),
        row(114, False, '开放商店', 1),
        row(105, True, '稍等片刻', 1, 1500),
        row(0, False, '高亮商店按钮', '0,-120,0', 1, 104, control=GUIDE_STORE),
        row(101, True, '等待耐久回满', 2),
        row(116, False, '解禁第二个舰船技能', 1, 1),
        row(116, False, '解禁第三个舰船技能', 1, 2),
        row(104, False, '显示全部技能', 1, 'RightDownView', '', '', '', '', '全显示'),
        row(102, False, '放下封墙', 0, 3),
        row(115, False, '敌方战舰出现', behind, 600),
        row(100, True, '领航员：敌舰来袭', 2, 105, 1),
        row(103, True, '击沉敌方战舰', 3, 1),
        row(108, False, '取消新手保护', 0),
        row(100, True, '领航员：教学完成', 3, 106, 2),
        row(112, False, '结束教学'),
    ]


GLOBALS = [  # member, value, description
    ('NormalCoinSystem', '600', '开局金币'), ('LateSalaryTime', '30', '工资开始时间（秒）'),
    ('NormalSalarySystem', '3', '每次工资'), ('BagCount', '6', '背包格数'), ('SellDiscount', '60', '出售返还百分比'),
    ('IntervalForMonsterRunAway', '500', '野怪回家回血间隔'), ('ReplyPercentForMonsterRunAway', '10', '野怪回家回血百分比'),
    # A sunk hero waits this long, plus a second per level and per minute of battle: long enough that
    # heroes do not sink over and over in the long fights around a base.
    ('BaseReviveCD', '20000', '基础复活时间（毫秒）'), ('IsIssue', '1', '匹配战斗加载因子'),
    ('NoviceGuide_NormalCoinSystem', '1000', '教学开局金币'), ('NoviceGuide_LateSalaryTime', '10', '教学工资开始时间'),
    ('NoviceGuide_NormalSalarySystem', '5', '教学每次工资'), ('OccupyPointAutoUpLevelTime', '60000', '占领点自动升级间隔'),
    ('TowerAutoUpLevelTime', '90000', '建筑自动升级间隔'), ('systemAddOccupySamplingCoinTime', '1000', '未使用'),
    ('CameraAngle', '45', '镜头俯角'), ('CameraDistance', '38.5', '镜头距离'),
]


def write_all():
    write('UnitBase', ['编号', '名称', '描述', '类型', '定位', '模型', '头像', '属性', '被动技能', '主动技能', '初始物品', '品质'],
          ['ID', 'Name', 'Desc', 'Type', 'Position', 'MoldId', 'Icon', 'FullAttribID', 'PassiveSkill', 'EquipSkills',
           'DefaultItems', 'Quality'],
          [(u['id'], u['name'], f"{u['name']}的说明", u['sub'], u['position'], u['id'], f"head_{u['id']}", u['id'],
            u['passive'], ids(u['actives']), u['items'], u['quality']) for u in UNITS])
    write('UnitSkill', ['单位', '被动技能', '主动技能'], ['ID', 'PassiveSkill', 'ActiveSkill'],
          [(u['id'], ids([u['passive']] if u['passive'] else []), ids(u['actives'])) for u in UNITS])
    write('AttribIndex', ['属性编号', '代码名', '计算方式', '名称'], ['AttribID', 'Attrib', 'Type', 'Name'], ATTRIBUTES)
    write('FullAttribute', ['编号', '基础值', '成长值', '基础百分比', '百分比成长'],
          ['ID', 'AttribValue', 'AttribValueIncrease', 'AttribPercent', 'AttribPercentIncrease'], FULL_ATTRIBUTES)
    write('AllItem', ['编号', '模型', '名称', '描述', '图标', '价格', '类型', '等级', '唯一组', '库存', '单位属性', '武器属性',
                      '技能', '可合成', '合成材料', '船只', '弹道高度', '命中特效', '弹数', '开火音效', '命中音效'],
          ['TB_ID', 'TB_ModleID', 'TB_Name', 'TB_Desc', 'TB_Icon', 'TB_Price', 'TB_Type', 'TB_Level', 'TB_OnlyOneType',
           'TB_ShopInventory', 'TB_AttribsIDForUnit', 'TB_AttribsID', 'TB_SkillIDs', 'TB_FinishedEquip', 'TB_PartEquip',
           'TB_RoleID', 'TB_ParabolaHeight', 'TB_MingZhongID', 'TB_BulletCount', 'TB_Music_Effect_FS_Id',
           'TB_Music_Effect_MZ_Id'],
          [(i, it['ship'] or (it['weapon'] or {}).get('model', ''), it['name'], item_desc(i), it['icon'], price(i), it['kind'], it['level'],
            it['group'], 99, i + 1000, i + 2000 if it['weapon'] else 0, ids(it['skills']) or 'null',
            ids(FINISHED[i]) or 'null', ids(it['parts']) or 'null', it['ship'] or 0, 2 if it['weapon'] else 0,
            *((it['weapon']['effect'], it['weapon']['bullets'], it['weapon']['fire'], it['weapon']['hit'])
              if it['weapon'] else ('', 1, 0, 0))) for i, it in ITEMS.items()])
    write('RecommendedScheme', ['编号', '关卡', '英雄', '方案', '物品', '说明'],
          ['RS_Index', 'RS_LevelID', 'RS_RoleID', 'RS_SchemeID', 'RS_ComposeList', 'RS_Content'],
          [(n, *r[:3], ids(r[3]), r[4]) for n, r in enumerate(RECOMMENDED, 1)])
    write('RoleExp', ['等级', '经验上限'], ['Level', 'MaxExp'], [(lv, 100 * lv * lv + 200) for lv in range(1, 16)])
    kills = sorted({(main_type(u['sub']), u['quality']) for u in UNITS})
    write('UnitCurrencyConfig', ['主类型', '品质', '金币'], ['TB_Type', 'TB_Quality', 'TB_CurrencyValue'],
          [(t, q, {1: 300, 2: 20, 4: 150, 8: 40}[t] * q) for t, q in kills])
    write('Model', ['编号', '描述', '路径', '头像', '缩放'], ['Model_Index', 'Model_Des', 'Model_Path', 'Model_IconName', 'Model_Scale'],
          [(u['id'], u['name'], f"Model/Unit/Unit{u['id']}", f"icon_{u['id']}",
            '1.2,1.2,1.2' if u['quality'] == 3 else '1,1,1') for u in UNITS])
    write('Effect', ['编号', '描述', '路径', '类型', '时长', '缩放'],
          ['Effect_Index', 'Effect_Dis', 'Effect_Path', 'Effect_Type', 'Effect_Time', 'Effect_Scale'], EFFECTS)
    write('ShakeInfo', ['编号', '震动'], ['Id', 'ShakeInfo'], [(i, compact(s)) for i, s in SHAKES.items()])
    write('ShakeFromSkill', ['技能', '震动'], ['Id', 'ShakeId'], SKILL_SHAKES)
    write('GameMusic', ['编号', '描述', '类型', '场景', '路径', '循环', '3D'],
          ['MusicTable_Index', 'MusicTable_Dis', 'MusicTable_Type', 'MusicTable_Checkpoint', 'MusicTable_Path',
           'MusicTable_Loop', 'MusicTable_2D'], MUSIC)
    write('NarratorTable', ['编号', '时间', '结束时间', '类型', '内容'],
          ['NarratorTable_Index', 'NarratorTable_Time', 'NarratorTable_endTime', 'NarratorTable_Type', 'NarratorTable_ID'],
          NARRATOR + tutorial_texts()[0])
    write('SkillBase', ['编号', '名称', '描述', '被动', '阶段'], ['ID', 'Name', 'Desc', 'Passive', 'StageID'],
          [(i, n, d, p, ids(s)) for i, (n, d, p, s) in SKILLS.items()])
    write('SkillLevel', ['单位等级', '技能等级上限和', '技能等级上限'], ['UnitLv', 'LimitLv', 'SkillLV'],
          [(lv, lv + 1, ids([min(4, 1 + lv // 3), min(3, (lv + 1) // 2), min(3, lv // 4)])) for lv in range(1, 16)])
    write('SkillStage', ['编号', '释放', '目标', '连招', '消耗', '事件', '步骤规则', '音效', '属性', '增益', '公共冷却', '图标', '动作'],
          ['ID', 'ReleaseInfo', 'TargetInfo', 'LinkInfo', 'ConsumeInfo', 'StepEventInfo', 'StepStateInfo',
           'StepSoundInfo', 'FullAttribID', 'BuffID', 'PublicCD', 'Icon', 'Action'],
          [(s['id'], s['release'], s['target'], s['link'], s['consume'], s['events'], s['state'], s['sounds'],
            s['id'] if s['attrs'] else 0, s['buffs'], s['cd'], s['icon'], s['action']) for s in STAGES])
    # lobby
    write('Building', ['编号', '名称', '类型', '模型', '位置', '旋转', '解锁等级', '点击事件', '升级图标', '名称图标'],
          ['ID', 'Name', 'Type', 'ModelName', 'PosStr', 'EulerStr', 'UnlockLevel', 'ClickEvent', 'UpgradeIcon', 'NameIcon'],
          BUILDINGS)
    write('BuildingUpgrade', ['建筑', '等级', '消耗', '描述'], ['ID', 'Level', 'Consume', 'Desc'],
          [(b[0], lv, building_upgrade_cost(b[0], lv), f'{b[1]}升到{lv}级') for b in BUILDINGS for lv in range(1, 6)])
    write('DockBaseConfig', ['船只', '名称', '图片', '类型', '模型', '描述'],
          ['TB_ID', 'TB_Name', 'TB_PictureName', 'TB_Type', 'TB_Model', 'TB_Desc'],
          [(h, n, f'dock_{h}', 1 + (h - 1000) % 3, f'Dock_{h}',
            f'{s}型战舰（{HERO_CLASSES[pos]}），港湾船坞出品。##战斗中商店售价{price(SHIP_OF[h])}金币，'
            f'三个主动技能与一个被动技能。##拖动模型可以转动查看。') for h, (n, pos, s) in HEROES.items()])
    write('DrunkerySailor', ['编号', '职责', '星级', '头像', '名称', '描述'],
          ['TB_ID', 'TB_Type', 'TB_Level', 'TB_Icon', 'TB_Name', 'TB_Describe'],
          [(d * 10 + lv, d, lv, f'Drunkery_Head_{d}', f'{SAILOR_QUALITIES[lv - 1]}{name}',
            f'{SAILOR_QUALITIES[lv - 1]}品质的{name}，上阵后提升战舰的能力。')
           for d, name in SAILOR_DUTIES.items() for lv in range(1, len(SAILOR_QUALITIES) + 1)])
    write('RoleNameTable', ['编号', '姓', '名'], ['Index', 'Surname', 'Forename'],
          [(i + 1, s, f) for i, (s, f) in enumerate(zip(SURNAMES, FORENAMES))])
    write('Tips', ['编号', '文本'], ['Tips_Index', 'Tips_Str'], TIPS + tutorial_texts()[1])
    write('GameSceneLoadConfig', ['场景', '类型', '缩放'], ['TB_LoadingKey', 'TB_Type', 'TB_Scale'],
          [(s, 1, '1,1,1') for _, s, _ in WAR_LEVELS] + [('MainIslands', 0, '1,1,1')])
    write('SampleTable', ['编号', '名称', '描述', '血量'], ['ID', 'Name', 'Desc', 'Hp'],
          [(1, '样例一', '示例行', '100.5'), (2, '样例二', '带"引号"', '-2.25'), (3, '样例三', '换行\\n文本', '0')])
    write('Global', ['键', '值', '描述'], ['ConfigKey', 'ConfigValue', 'Descript'], GLOBALS)
    # war levels, spawning, objectives
    levels = []
    for lid, scene, mapname in WAR_LEVELS:
        m = MAPS[mapname]
        rx, rz = m.spot_world('red_spring')
        bx, bz = m.spot_world('blue_spring')
        advance = '200[6]|201[4]|202[1]' if lid != 2 else '200[2]'
        # The game-over camera's target: a spot on the sea by the fallen side's base.
        levels.append((lid, scene, mapname, f'{m.cols * m.cell[0]:g}_{m.rows * m.cell[1]:g}', '1:1', advance,
                       vec(rx + 20, 0, rz + 10), vec(bx - 20, 0, bz - 10)))
    write('Warlevel', ['编号', '场景', '地图', '地形大小', '地形缩放', '预创建', '红方失败镜头', '蓝方失败镜头'],
          ['WarLevel_ID', 'WarLevel_SceneName', 'WarLevel_MapName', 'WarLevel_TerrainSize', 'WarLevel_TerrainScale',
           'WarLevel_AdvanceInfo', 'WarLevel_RedPos', 'WarLevel_BluePos'], levels)
    write('Team', ['编号', '描述', '延迟', '单位', '数量', '间隔', '重复', '阵型'],
          ['Team_Index', 'Team_Des', 'Team_Time', 'Team_RoleID', 'Team_RoleNum', 'Team_RoleTime', 'Team_RngTime',
           'Team_FormationID'],
          [(t, d, *(ids(g[i] for g in groups) for i in range(5)), f) for t, d, groups, f in TEAMS])
    write('CreatTeam', ['编号', '场景', '描述', '开始时间', '兵线', '结束时间'],
          ['CreatTeam_Index', 'CreatTeam_SceneID', 'CreatTeam_Des', 'CreatTeam_Time', 'CreatTeam_TeamID', 'CreatTeam_EndTime'],
          [(c, s, d, *(ids(e[i] for e in entries) for i in range(3))) for c, s, d, entries in SCHEDULES])
    points = []
    n = 1
    for lid, scene, mapname in WAR_LEVELS:
        m = MAPS[mapname]
        schedule = GUIDE_SCHEDULE if lid == 2 else NORMAL_SCHEDULE

        def add(kind, lane, x, z, own, sched=0):
            nonlocal n
            points.append((n, lid, kind, lane, vec(x, 0, z), own, sched))
            n += 1
        for lane, cells in sorted(m.lane_cells.items()):
            if lane not in SOLDIER_LANES:
                continue
            for own, cell in ((0, cells[0]), (1, cells[-1])):
                if lid == 2:
                    add(1, lane, *m.world(*cell), own, GUIDE_ASSAULT_SCHEDULE if own == 0 else schedule)
                    continue
                flank = FLANK_LANES.get(lane) == own
                add(1, lane, *m.world(*cell), own, FLANK_SCHEDULE if flank else schedule)
        for own, camp in ((0, 'red'), (1, 'blue')):
            for k in (1, 2, 3, 4, 5):
                add(0, -1, *m.spot_world(f'{camp}_start{k}'), own)
            add(2, -1, *m.spot_world(f'{camp}_spring'), own)
            add(1, -1, *m.spot_world(f'{camp}_special'), own)
    write('TeamCreatePoint', ['编号', '关卡', '类型', '兵线', '位置', '阵营', '日程'],
          ['TeamCreatePoint_Index', 'TeamCreatePoint_MapID', 'TeamCreatePoint_Type', 'TeamCreatePoint_PathID',
           'TeamCreatePoint_Pos', 'TeamCreatePoint_Own', 'TeamCreatePoint_CreatTeamID'], points)
    write('Formation', ['编号', '描述'] + [f'位置{i}' for i in range(1, 9)],
          ['Formation_Index', 'Formation_Dis'] + [f'Formation_Pos{i}' for i in range(1, 9)],
          [(f, d, *p) for f, d, p in FORMATIONS + tutorial_formations()])
    refresh, spots = [], []
    for lid, scene, mapname in WAR_LEVELS:
        m = MAPS[mapname]
        for area, (entries, area_spots) in MONSTER_CAMPS.items():
            if not all(s in m.spots for s, _ in area_spots):
                continue
            refresh.append((len(refresh) + 1, lid, MONSTER_AREA_KIND, area, ids(e[0] for e in entries),
                            '|'.join('{' + ','.join(str(u) for u in e[1]) + '}' for e in entries),
                            ids(e[2] for e in entries)))
            for s, units in area_spots:
                x, z = m.spot_world(s)
                spots.append((len(spots) + 1, lid, MONSTER_AREA_KIND, area, vec(x, 0, z), vec(0, 90 * (len(spots) % 4), 0),
                              ids(units)))
        for kind, tid, own, x0, z0, x1, z1 in m.zones:
            if kind != 'Tower':
                continue
            unit_id = TOWER_UNITS[tid % 10]
            refresh.append((len(refresh) + 1, lid, TOWER_AREA_KIND, tid, '0', '{' + str(unit_id) + '}', '-1'))
            x, z = (x0 + x1 + 1) / 2 * m.cell[0], (z0 + z1 + 1) / 2 * m.cell[1]
            spots.append((len(spots) + 1, lid, TOWER_AREA_KIND, tid, vec(x, 0, z), vec(0, 0 if own == 0 else 180, 0),
                          str(unit_id)))
    write('MonsterRefresh', ['编号', '关卡', '区域类型', '区域', '刷新时间', '单位', '冷却'],
          ['Refresh_Index', 'Refresh_MapID', 'Refresh_Type', 'Refresh_AreaID', 'Refresh_TimeNode', 'Refresh_RoleIdList',
           'Refresh_CD'], refresh)
    write('WildMonster', ['编号', '关卡', '区域类型', '区域', '位置', '旋转', '单位'],
          ['Monster_Index', 'Monster_MapID', 'Monster_Type', 'Monster_AreaID', 'Monster_Pos', 'Monster_Rotation',
           'Monster_RoleID'], spots)
    occupy = []
    for lid, scene, mapname in WAR_LEVELS:
        m = MAPS[mapname]
        for s, kind, radius, need, funcs in OCCUPY_POINTS[lid]:
            x, z = m.spot_world(s)
            # Sign id 0: the point makes its own scene object (nothing else provides one).
            occupy.append((len(occupy) + 1, lid, vec(x, 0, z), radius, 0, kind, need, ids(funcs)))
    write('OccupyPoint', ['编号', '关卡', '位置', '半径', '标记', '类型', '占领时间', '功能'],
          ['OccupyPoint_Index', 'OccupyPoint_SceneID', 'OccupyPoint_Position', 'OccupyPoint_Radius', 'OccupyPoint_SignID',
           'OccupyPoint_Type', 'OccupyPoint_NeedTime', 'OccupyPoint_FunctionIDs'], occupy)
    write('OccupyFunction', ['编号', '类型', '描述', '参数说明', '参数1', '参数2', '参数3', '参数4', '参数5'],
          ['Function_Index', 'Function_Type', 'Function_Des', 'Function_ParameterDes', 'Function_Parameter1',
           'Function_Parameter2', 'Function_Parameter3', 'Function_Parameter4', 'Function_Parameter5'],
          [(i, t, d, pd, *(p + [''] * (5 - len(p)))) for i, t, d, pd, p in OCCUPY_FUNCTIONS])
    write('DropBoxBuff', ['增益', '权重'], ['ID', 'Weight'], DROP_BUFFS)
    write('NoviceGuide', ['编号', '关卡', '系统', '描述', '事件', '等待结束', '控件', '参数说明'] + [f'参数{i}' for i in range(1, 7)] + ['其他参数'],
          ['Guide_Index', 'Guide_levelID', 'Guide_System', 'Guide_Des', 'Guide_Events', 'Guide_WaitEventsOver',
           'Guide_Control', 'Guide_ParamDes'] + [f'Guide_Param_{i}' for i in range(1, 7)] + ['Guide_Param_other'],
          [(n, 2, s, d, e, w, c, '见教学文档', *p) for n, (s, e, w, c, d, p) in enumerate(tutorial_script(MAPS), 1)])


if __name__ == '__main__':
    os.makedirs(OUT, exist_ok=True)
    write_all()
    print(f'{len([f for f in os.listdir(OUT) if f.endswith(".txt")])} tables in {OUT}')
