#!/usr/bin/python3
"""Test lobby server for the naval client: speaks the lobby frames over TCP,
WebSocket or MQTT (through a broker), answers every request of the catalogue from
a small in-memory world, sends pushes on cue and misbehaves on request.

    python3 tests/peers/lobby_server.py --transport tcp|ws|mqtt --port N [--json]
        [--bad-length-after-select SECONDS]

For mqtt, --port is the broker's port. With --port 0 (tcp, ws) a free port is
chosen. Prints "READY <port>" once it serves, and "LOGIN <device id>" for every
login.

Frames written from the byte layout, not from the client's code:
  request  (TCP):  int32 length, int32 message id, int32 request id, body
  request  (WS):   one binary message: message id, request id, body
  request  (MQTT): topic MSGID/<message id>/<request id>/<client id>, payload
                   body (MQTT 3.1.1); the reply goes to REPLY/<client id>
  reply/push:      int32 message id, int32 sequence id, int32 error length E,
                   E bytes of error text, body (TCP adds an int32 length first)
All integers little-endian. Pushes carry sequence ids below 1,000,000.
With --json: requests are {"messageId":…,"sequenceId":…,"data":{record}} (TCP:
int32 length first; WS: a text message; MQTT: the record alone as payload), and
replies {"Data":{record},"Error":"…","SequenceId":"…","MessageId":"…"} as text
without white space (TCP: int32 length first; WS: a binary message).

Cues, sent as world chat text (SendChatReq content):
  !push <id>            send push <id> (80 322 326 328 334 506) to this client
  !next <mode> [arg]    misbehave on the next request: noanswer, late <seconds>,
                        wrongid, truncated, hugelength, badlength, garbage, drop,
                        text, empty
  !match hold|go        hold: a quick match is answered and counted (push 334)
                        but not confirmed; go: confirm the queued one (push 322)
                        and confirm at once again from then on

With --room-size N quick matches wait in one queue until N clients are in it; those N then
form a room (ids from --first-room, one more for each room) and each gets the match push
(322) with the whole room, the clients in queue order alternately in team 1 and team 2 and a
team size of 1, 3 or 5 (the smallest that seats them; the seats left are robots'). The server
prints "ROOM <id> <role id>,<role id>,..." for each room formed. A player of a room formed
before who queues again (a restarted client) gets that room's push again ("REJOIN <id> <role
id>"), until the player reports that room's game over. Every match, queued or not, gets a room id
of its own (from --first-room on). With --veteran new roles have
done the tutorial, so they stay in the harbour.

With --bad-length-after-select S the first session that selects a role gets,
S seconds later, a bare length prefix of 0x7fffffff (TCP; WS: a message above
the client's limit), once per server run.
"""

import argparse
import asyncio
import json
import logging
import os
import struct
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
PROTO_DIR = os.path.join(HERE, "..", "..", "src", "lobby", "net", "messages")


def load_messages():
    out = tempfile.mkdtemp(prefix="naval-lobby-pb-")
    subprocess.run(["protoc", "-I", PROTO_DIR, "--python_out=" + out,
                    os.path.join(PROTO_DIR, "LobbyMessages.proto")], check=True)
    sys.path.insert(0, out)
    import LobbyMessages_pb2
    return LobbyMessages_pb2


pb = load_messages()

# Message ids, written down here on their own.
REQUESTS = {
    200: "LoginReq", 400: "CreateRoleReq", 404: "SelectRoleReq", 420: "SystemStatementReq",
    422: "FeedbackReq", 500: "JoinChatReq", 502: "SendChatReq", 504: "LeaveChatReq",
    320: "QiuckMatchReq", 330: "ExitMatchReq", 600: "BuildUpgradeReq", 602: "CrewDataReq",
    604: "CrewRefreshReq", 606: "CrewAddReq", 608: "CrewRemoveReq", 610: "CrewUpdateReq",
    620: "SetNoviceStatusReq", 622: "GameOverReq",
}
CHECK_ONLINE, MATCH_WAIT_CONFIRM, MATCH_CONFIRM_STATUS, MATCH_CONFIRM_RESULT, MATCH_ROOM_NUMBER, RECEIVE_CHAT = (
    80, 322, 326, 328, 334, 506)


JSON = False  # --json: JSON bodies instead of Protocol Buffers


def record_to_json(record):
    """The client's JSON form: every field by name in field order; maps and the
    line-up groups (Int32ListEntry lists) as objects."""
    out = {}
    for field in record.DESCRIPTOR.fields:
        value = getattr(record, field.name)
        if field.message_type is not None and field.message_type.GetOptions().map_entry:
            vf = field.message_type.fields_by_name["value"]
            out[field.name] = {k: (record_to_json(v) if vf.message_type else v) for k, v in value.items()}
        elif field.message_type is not None and field.message_type.name == "Int32ListEntry":
            out[field.name] = {e.key: list(e.value) for e in value}
        elif field.label == field.LABEL_REPEATED:
            out[field.name] = [record_to_json(v) if field.message_type else v for v in value]
        elif field.message_type is not None:
            out[field.name] = record_to_json(value)
        else:
            out[field.name] = value
    return out


def record_from_json(record, obj):
    for name, value in obj.items():
        field = record.DESCRIPTOR.fields_by_name.get(name)
        if field is None or value is None:
            continue
        target = getattr(record, name)
        if field.message_type is not None and field.message_type.GetOptions().map_entry:
            for k, v in value.items():
                if field.message_type.fields_by_name["value"].message_type:
                    record_from_json(target[k], v)
                else:
                    target[k] = v
        elif field.message_type is not None and field.message_type.name == "Int32ListEntry":
            for k, v in value.items():
                target.add(key=k, value=v)
        elif field.label == field.LABEL_REPEATED:
            for v in value:
                if field.message_type:
                    record_from_json(target.add(), v)
                else:
                    target.append(v)
        elif field.message_type is not None:
            record_from_json(target, value)
        else:
            setattr(record, name, value)


def reply_frame(message_id, sequence_id, record=None, error=b""):
    if JSON:
        body = json.dumps(record_to_json(record), separators=(",", ":"), ensure_ascii=False) if record else "{}"
        return ('{"Data":%s,"Error":%s,"SequenceId":"%d","MessageId":"%d"}' % (
            body, json.dumps(error.decode()), sequence_id, message_id)).encode()
    body = record.SerializeToString() if record is not None else b""
    return struct.pack("<iii", message_id, sequence_id, len(error)) + error + body


class Session:
    """One connected client; the transport fills in how bytes leave."""
    next_push_seq = 1

    def __init__(self, server):
        self.server = server
        self.account = None
        self.role = None
        self.rooms = set()
        self.misbehave = None
        self.hold_match = False
        self.queued_match = None

    def send_frame(self, frame):  # one reply or push frame
        raise NotImplementedError

    def send_raw_length(self, length, payload):  # TCP only: a length prefix of our choosing
        self.send_frame(payload)

    def send_text(self, text):
        pass

    def close(self):
        pass

    def push(self, message_id, record):
        Session.next_push_seq = Session.next_push_seq % 999_999 + 1
        self.send_frame(reply_frame(message_id, Session.next_push_seq, record))


class Refusal:
    """A reply that carries an error text instead of a record."""

    def __init__(self, text):
        self.text = text


class World:
    def __init__(self):
        self.accounts = {}  # device id -> account dict
        self.next_account = 100
        self.next_role = 5000
        self.sessions = set()
        self.loop = None
        self.bad_length_after_select = None  # seconds, once
        self.room_size = 0  # 0: every quick match is a room of its own with invented members
        self.next_room = 4_000_000_000
        self.veteran = False
        self.queue = []  # sessions waiting for a room, in arrival order
        self.room_of = {}  # role id -> the match push of its room (rooms last for the run)

    def role_info(self, role):
        info = pb.RoleInfo(ServerId="s1", RoleId=role["id"], RoleName=role["name"], RoleLevel=role["level"],
                           RoleExp=0, LevelMaxExp=100, FightPower=10, Coin=role["coin"], Novice=role["novice"])
        for bid, level in sorted(role["buildings"].items()):
            info.Building.add(Id=bid, Level=level, Exp=0)
        return info

    def tavern(self, role):
        crews = {}
        for slot, crew in role["offers"].items():
            crews[slot] = crew
        return crews

    def handle(self, session, message_id, sequence_id, body):
        name = REQUESTS.get(message_id)
        if name is None:
            return None  # unknown request: no answer
        request = getattr(pb, name)()
        if JSON:
            record_from_json(request, json.loads(body.decode()) if body else {})
        else:
            request.ParseFromString(body)
        mode = session.misbehave
        session.misbehave = None
        if name == "SendChatReq" and request.Content.startswith("!"):
            self.cue(session, request.Content[1:].split())
        answer = getattr(self, "on_" + name)(session, request)
        if isinstance(answer, Refusal):
            frame = reply_frame(0, sequence_id, None, answer.text.encode())
        else:
            frame = reply_frame(0, sequence_id, answer)
        if mode is None:
            session.send_frame(frame)
        else:
            self.misbehave(session, mode, sequence_id, frame)
        if name == "SendChatReq" and not request.Content.startswith("!"):
            line = pb.ReceiveChatRes(RoomName=request.RoomName, Content=request.Content,
                                     AccountId=str(session.account["id"]) if session.account else "",
                                     RoleName=session.role["name"] if session.role else "")
            for other in list(self.sessions):
                if request.RoomName in other.rooms:
                    other.push(RECEIVE_CHAT, line)
        if name == "SelectRoleReq" and self.bad_length_after_select is not None:
            self.loop.call_later(self.bad_length_after_select, session.send_raw_length, 0x7FFFFFFF, b"")
            self.bad_length_after_select = None
        if name == "QiuckMatchReq":
            if self.room_size > 0:
                self.enqueue(session, request)
                return True
            session.push(MATCH_ROOM_NUMBER, pb.MatchRoomNumberRes(RoomType=request.RoomType, Number=1))
            session.queued_match = request
            if not session.hold_match:
                self.confirm_match(session)
        if name == "ExitMatchReq" and session in self.queue:
            self.queue.remove(session)
        return True

    def enqueue(self, session, request):
        if session.role is None or session in self.queue:
            return
        # A player whose room is still on (a client that was restarted) goes back into it.
        room = self.room_of.get(session.role["id"])
        if room is not None:
            print("REJOIN %d %d" % (room.RoomId, session.role["id"]), flush=True)
            session.push(MATCH_WAIT_CONFIRM, room)
            return
        session.queued_match = request
        self.queue.append(session)
        for waiting in self.queue:
            waiting.push(MATCH_ROOM_NUMBER, pb.MatchRoomNumberRes(RoomType=request.RoomType,
                                                                  Number=len(self.queue)))
        if len(self.queue) < self.room_size:
            return
        members, self.queue = self.queue[:self.room_size], self.queue[self.room_size:]
        room_id = self.take_room_id()
        team = next(t for t in (1, 3, 5, 100) if 2 * t >= len(members))
        push = pb.MatchWaitConfirmRes(RoomId=room_id, TeamNumber=team)
        for k, m in enumerate(members):
            lists = push.TeaMemberInfoList1 if k % 2 == 0 else push.TeaMemberInfoList2
            lists.add(RoleId=m.role["id"], RoleName=m.role["name"], IsReady=True, Level=m.role["level"],
                      FightPower=10, TeamId=1 + k % 2, ShipId=m.queued_match.ShipId)
        print("ROOM %d %s" % (room_id, ",".join(str(m.role["id"]) for m in members)), flush=True)
        for m in members:
            m.queued_match = None
            self.room_of[m.role["id"]] = push
            m.push(MATCH_WAIT_CONFIRM, push)

    def take_room_id(self):
        room_id = self.next_room
        self.next_room = self.next_room % 0xFFFFFFFF + 1
        return room_id

    def leave(self, session):
        """A session that ends leaves the queue."""
        self.sessions.discard(session)
        if session in self.queue:
            self.queue.remove(session)

    def misbehave(self, session, mode, sequence_id, frame):
        kind = mode[0]
        if kind == "noanswer":
            return
        if kind == "late":
            self.loop.call_later(float(mode[1]) if len(mode) > 1 else 4.0, session.send_frame, frame)
        elif kind == "wrongid":
            session.send_frame(frame[:4] + struct.pack("<i", sequence_id + 7) + frame[8:])
        elif kind == "truncated":
            session.send_frame(frame[:6])
        elif kind == "hugelength":
            session.send_raw_length(0x7FFFFFF0, frame)
        elif kind == "badlength":
            session.send_frame(frame[:8] + struct.pack("<i", -5) + frame[12:])
            session.send_frame(frame[:8] + struct.pack("<i", 1 << 30) + frame[12:])
        elif kind == "garbage":
            session.send_frame(frame[:12] + b"\x0a\xff\xff\xff")
        elif kind == "drop":
            session.close()
        elif kind == "text":
            session.send_text("not a frame")
            session.send_frame(frame)
        elif kind == "empty":
            session.send_frame(frame[:12])

    def cue(self, session, words):
        if words[0] == "push" and len(words) > 1:
            pid = int(words[1])
            records = {
                CHECK_ONLINE: pb.CheckOnlineRes(Content="still there?"),
                MATCH_WAIT_CONFIRM: pb.MatchWaitConfirmRes(RoomId=4_000_000_000, TeamNumber=1),
                MATCH_CONFIRM_STATUS: pb.MatchConfirmStatusRes(RoomId=7),
                MATCH_CONFIRM_RESULT: pb.MatchConfirmResultRes(RoomId=7),
                MATCH_ROOM_NUMBER: pb.MatchRoomNumberRes(RoomType=1, Number=3),
                RECEIVE_CHAT: pb.ReceiveChatRes(RoomName="WorldChannel", Content="cue", AccountId="1",
                                                RoleName="lobby"),
            }
            session.push(pid, records[pid])
        elif words[0] == "next" and len(words) > 1:
            session.misbehave = words[1:]
        elif words[0] == "match" and len(words) > 1:
            session.hold_match = words[1] == "hold"
            if words[1] == "go":
                self.confirm_match(session)

    def confirm_match(self, session):
        if session.queued_match is not None:
            session.push(MATCH_WAIT_CONFIRM, self.match(session, session.queued_match))
            session.queued_match = None

    @staticmethod
    def team_size(room_type):
        return {1: 1, 2: 3, 3: 5}[max(1, min(room_type, 3))]

    def match(self, session, request):
        team = self.team_size(request.RoomType)
        # Every match is a room of its own: a relay keeps a room it has seen running, so a second
        # match in the same room would open on that room's clock.
        push = pb.MatchWaitConfirmRes(RoomId=self.take_room_id(), TeamNumber=team)
        me = session.role or {"id": 0, "name": "", "level": 1}
        push.TeaMemberInfoList1.add(RoleId=me["id"], RoleName=me["name"], IsReady=True, Level=me["level"],
                                    FightPower=10, TeamId=1, ShipId=request.ShipId, Attribute=["1:5"])
        for i in range(1, team):
            push.TeaMemberInfoList1.add(RoleId=90 + i, RoleName="mate%d" % i, IsReady=True, Level=1, TeamId=1,
                                        ShipId=1)
        for i in range(team):
            push.TeaMemberInfoList2.add(RoleId=80 + i, RoleName="rival%d" % i, IsReady=True, Level=1, TeamId=2,
                                        ShipId=1)
        return push

    # ---- the catalogue ----
    def on_LoginReq(self, s, r):
        print("LOGIN %s" % r.DeviceId, flush=True)
        acc = self.accounts.get(r.DeviceId)
        if acc is None:
            self.next_account += 1
            acc = {"id": self.next_account, "roles": []}
            self.accounts[r.DeviceId] = acc
        s.account = acc
        res = pb.LoginRes(AccountId=acc["id"])
        for role in acc["roles"]:
            res.AllRoles.add(ServerId="s1", RoleId=role["id"], RoleName=role["name"])
        return res

    def on_CreateRoleReq(self, s, r):
        self.next_role += 1
        role = {"id": self.next_role, "name": r.RoleName, "level": 1, "coin": 500,
                "novice": 1 if self.veteran else 0,
                "buildings": {1: 1, 2: 1}, "crews": [], "next_crew": 1, "groups": {},
                "offers": self.first_offers()}
        if s.account is not None:
            s.account["roles"].append(role)
        s.role = role
        return pb.CreateRoleRes(RoleInfoRes=self.role_info(role))

    @staticmethod
    def first_offers():
        # Slots "0".."2", one per offer card: a golden navigator, then a helmsman and a sail hand.
        return {"0": pb.TavernCrew(RoleId=300, Duty=0, Quality=4, Price=200),
                "1": pb.TavernCrew(RoleId=301, Duty=1, Quality=1, Price=50),
                "2": pb.TavernCrew(RoleId=302, Duty=2, Quality=1, Price=100)}

    def find_role(self, s, role_id):
        for role in (s.account or {"roles": []})["roles"]:
            if role["id"] == role_id:
                return role
        return None

    def on_SelectRoleReq(self, s, r):
        role = self.find_role(s, r.RoleId)
        if role is None:
            return None
        s.role = role
        return pb.SelectRoleRes(RoleInfoRes=self.role_info(role))

    def on_SystemStatementReq(self, s, r):
        return pb.SystemStatementRes(Content="Welcome to the harbour.\\nFair winds.")

    def on_FeedbackReq(self, s, r):
        return pb.FeedbackRes()

    def on_JoinChatReq(self, s, r):
        s.rooms.add(r.RoomName)
        count = sum(1 for o in self.sessions if r.RoomName in o.rooms)
        return pb.JoinChatRes(RoomName=r.RoomName, UserCount=count)

    def on_SendChatReq(self, s, r):
        return pb.SendChatRes()

    def on_LeaveChatReq(self, s, r):
        s.rooms.discard(r.RoomName)
        return pb.LeaveChatRes(RoomName=r.RoomName)

    def on_QiuckMatchReq(self, s, r):
        return pb.QiuckMatchRes(TeamNum=self.team_size(r.RoomType))

    def on_ExitMatchReq(self, s, r):
        return pb.ExitMatchRes()

    def on_BuildUpgradeReq(self, s, r):
        role = s.role
        if role is None:
            return None
        # The sample game's price: 100 coins per level reached.
        level = role["buildings"].get(r.BuildId, 0) + 1
        if role["coin"] < 100 * level:
            return Refusal("金币不足")
        role["coin"] -= 100 * level
        role["buildings"][r.BuildId] = level
        return pb.BuildUpgradeRes(BuildId=r.BuildId, RoleInfoRes=self.role_info(role))

    def crew_lists(self, role, res, groups=True):
        if groups:
            for key, ids in sorted(role["groups"].items()):
                res.Groups.add(key=key, value=ids)
            res.TotalAttr.extend(["1:%d" % (10 * len(role["crews"]))])

    def on_CrewDataReq(self, s, r):
        role = s.role
        if role is None:
            return None
        res = pb.CrewDataRes(RefreshCount=0, NextCost=20, NextRefreshSecond=3600)
        self.crew_lists(role, res)
        res.AllCrews.extend(role["crews"])
        for slot, crew in role["offers"].items():
            res.TavernCrews[slot].CopyFrom(crew)
        return res

    def on_CrewRefreshReq(self, s, r):
        role = s.role
        if role is None:
            return None
        role["coin"] -= 20
        res = pb.CrewRefreshRes(Coin=role["coin"], RefreshCount=1, NextCost=40, NextRefreshSecond=3600)
        for slot, crew in role["offers"].items():
            crew.IsBought = False
            res.TavernCrews[slot].CopyFrom(crew)
        return res

    def on_CrewAddReq(self, s, r):
        role = s.role
        offer = role["offers"].get(str(r.Index)) if role else None
        if offer is None or offer.IsBought:
            return None
        if role["coin"] < offer.Price:
            return Refusal("金币不足")
        offer.IsBought = True
        role["coin"] -= offer.Price
        # Ids are never reused: a dismissed sailor's id stays gone.
        crew_id = role["next_crew"]
        role["next_crew"] += 1
        # The dismissal refund (the client's RemovePrice) is half the hiring price.
        crew = pb.CrewInfo(Id=crew_id, RoleId=offer.RoleId, Duty=offer.Duty, Quality=offer.Quality,
                           Price=offer.Price // 2, Maj="1:10", Min="3:20|5:7")
        role["crews"].append(crew)
        res = pb.CrewAddRes(Coin=role["coin"], AddCrewId=crew.Id)
        for slot, c in role["offers"].items():
            res.TavernCrews[slot].CopyFrom(c)
        res.AllCrews.extend(role["crews"])
        return res

    def on_CrewRemoveReq(self, s, r):
        role = s.role
        if role is None:
            return None
        crew = next((c for c in role["crews"] if c.Id == r.CrewId), None)
        if crew is None:
            return Refusal("没有这个船员")
        # The sailor leaves every line-up and pays back his refund.
        role["crews"].remove(crew)
        for ids in role["groups"].values():
            if crew.Id in ids:
                ids.remove(crew.Id)
        role["coin"] += crew.Price
        return pb.CrewRemoveRes(Coin=role["coin"], AllCrews=role["crews"])

    def on_CrewUpdateReq(self, s, r):
        """A line-up holds one sailor per duty (his post on the ship).

        CrewId > 0 puts that owned sailor on the post of his own duty, in place of whoever held it;
        CrewId -1 takes the sailor of duty Index off. The group keeps its sailors in duty order.
        """
        role = s.role
        if role is None:
            return None
        duty_of = {c.Id: c.Duty for c in role["crews"]}
        ids = role["groups"].setdefault(str(r.GroupId), [])
        if r.CrewId > 0:
            if r.CrewId not in duty_of:
                return Refusal("没有这个船员")
            duty = duty_of[r.CrewId]
            ids[:] = [i for i in ids if i != r.CrewId and duty_of.get(i) != duty] + [r.CrewId]
        else:
            ids[:] = [i for i in ids if duty_of.get(i) != r.Index]
        ids.sort(key=lambda i: duty_of.get(i, 99))
        res = pb.CrewUpdateRes()
        self.crew_lists(role, res)
        return res

    def on_SetNoviceStatusReq(self, s, r):
        if s.role is not None:
            s.role["novice"] = r.NoviceStatus
        self.note_novice_status(s, r.NoviceStatus)
        return pb.SetNoviceStatusRes()

    @staticmethod
    def note_novice_status(s, status):
        # The end-to-end runs read this line to know the lobby heard the tutorial's end.
        print("NOVICE %d role %s" % (status, s.role["id"] if s.role else "-"), flush=True)

    def on_GameOverReq(self, s, r):
        return self.game_over_reply(s, r)

    # Gold for a win, a loss and a draw (no camp defeated); half as much experience.
    GAME_OVER_GOLD = {1: 100, 2: 20, 0: 50}

    def game_over_reply(self, s, r):
        """A battle's result report, checked before it pays.

        VerifyData is "1:<step count>:<result>:<state hash, 16 hex digits>" and must repeat the
        report's own StepCount and Result (IsWin true only for a win). The clients of one room end
        on the same step with the same state: a second report of that step with another hash is
        refused. A refused report gets an error text and pays nothing.
        """
        role = s.role
        if role is None:
            return None
        parts = r.VerifyData.split(":")
        if (len(parts) != 4 or parts[0] != "1" or not parts[1].isdigit() or parts[2] not in ("0", "1", "2")
                or len(parts[3]) != 16 or any(c not in "0123456789abcdef" for c in parts[3])):
            print("GAMEOVER REFUSED %d malformed %r" % (role["id"], r.VerifyData), flush=True)
            return Refusal("结算数据无效")
        steps, result, state = int(parts[1]), int(parts[2]), parts[3]
        if steps <= 0 or steps != r.StepCount or result != r.Result or r.IsWin != (result == 1):
            print("GAMEOVER REFUSED %d inconsistent steps=%d/%d result=%d/%d" %
                  (role["id"], r.StepCount, steps, r.Result, result), flush=True)
            return Refusal("结算数据不符")
        room = self.room_of.get(role["id"])
        if room is not None:
            ends = self.__dict__.setdefault("room_ends", {})
            seen = ends.setdefault((room.RoomId, steps), state)
            if seen != state:
                print("GAMEOVER REFUSED %d room %d step %d hash %s, not %s" %
                      (role["id"], room.RoomId, steps, state, seen), flush=True)
                return Refusal("结算与房间不符")
        print("GAMEOVER %d result=%d steps=%d hash=%s" % (role["id"], result, steps, state), flush=True)
        # The battle is over for this player: a later queue forms a new room.
        self.room_of.pop(role["id"], None)
        gain = self.GAME_OVER_GOLD[result]
        role["coin"] += gain
        return pb.GameOverRes(GainCoint=gain, GainExp=gain // 2, RoleInfoRes=self.role_info(role))


# ---- TCP ----
class TcpSession(Session):
    def __init__(self, server, writer):
        super().__init__(server)
        self.writer = writer

    def send_frame(self, frame):
        self.writer.write(struct.pack("<i", len(frame)) + frame)

    def send_raw_length(self, length, payload):
        self.writer.write(struct.pack("<i", length) + payload)

    def close(self):
        self.writer.close()


async def serve_tcp(world, port):
    async def client(reader, writer):
        session = TcpSession(world, writer)
        world.sessions.add(session)
        try:
            while True:
                head = await reader.readexactly(4)
                (length,) = struct.unpack("<i", head)
                if length < (2 if JSON else 8) or length > (1 << 20):
                    break
                data = await reader.readexactly(length)
                if JSON:
                    envelope = json.loads(data.decode())
                    world.handle(session, envelope["messageId"], envelope["sequenceId"],
                                 json.dumps(envelope["data"]).encode())
                else:
                    message_id, request_id = struct.unpack("<ii", data[:8])
                    world.handle(session, message_id, request_id, data[8:])
                await writer.drain()
        except (asyncio.IncompleteReadError, ConnectionError):
            pass
        finally:
            world.leave(session)
            writer.close()

    server = await asyncio.start_server(client, "127.0.0.1", port)
    return server, server.sockets[0].getsockname()[1]


# ---- WebSocket ----
class WsSession(Session):
    def __init__(self, server, ws):
        super().__init__(server)
        self.ws = ws

    async def _send(self, data):
        try:
            await self.ws.send(data)
        except Exception:  # the client went away; nothing to tell it
            pass

    def send_frame(self, frame):
        asyncio.ensure_future(self._send(frame))

    def send_raw_length(self, length, payload):
        # A WebSocket message carries its own length: send one above the client's limit.
        self.send_frame(payload + b"\0" * ((1 << 20) + 1))

    def send_text(self, text):
        asyncio.ensure_future(self._send(text))

    def close(self):
        asyncio.ensure_future(self.ws.close())


async def serve_ws(world, port):
    import websockets
    logging.getLogger("websockets").setLevel(logging.CRITICAL)

    async def client(ws, path=None):
        session = WsSession(world, ws)
        world.sessions.add(session)
        try:
            async for message in ws:
                if JSON and isinstance(message, str):
                    envelope = json.loads(message)
                    world.handle(session, envelope["messageId"], envelope["sequenceId"],
                                 json.dumps(envelope["data"]).encode())
                    continue
                if isinstance(message, str) or len(message) < 8:
                    continue
                message_id, request_id = struct.unpack("<ii", message[:8])
                world.handle(session, message_id, request_id, message[8:])
        except websockets.ConnectionClosed:
            pass
        finally:
            world.leave(session)

    server = await websockets.serve(client, "127.0.0.1", port, max_size=1 << 20)
    return server, server.sockets[0].getsockname()[1]


# ---- MQTT ----
class MqttSession(Session):
    def __init__(self, server, mqtt, topic):
        super().__init__(server)
        self.mqtt = mqtt
        self.topic = topic

    def send_frame(self, frame):
        self.mqtt.publish(self.topic, frame, qos=0)

    def send_raw_length(self, length, payload):
        # No length prefix on MQTT: claim an error text far longer than the frame.
        self.send_frame(payload[:8] + struct.pack("<i", length) + payload[12:])


def serve_mqtt(world, loop, port, ready):
    import paho.mqtt.client as mqtt
    
    sessions = {}
    client = mqtt.Client(client_id="naval-lobby-server", protocol=mqtt.MQTTv311)

    def on_connect(c, userdata, flags, rc, properties=None):
        c.subscribe("MSGID/#", qos=0)

    def on_message(c, userdata, msg):
        parts = msg.topic.split("/")
        if len(parts) != 4 or not parts[3]:
            return
        try:
            message_id, request_id = int(parts[1]), int(parts[2])
        except ValueError:
            return
        topic, payload = "REPLY/" + parts[3], bytes(msg.payload)

        def handle():
            session = sessions.get(topic)
            if session is None:
                session = sessions[topic] = MqttSession(world, client, topic)
                world.sessions.add(session)
            world.handle(session, message_id, request_id, payload)

        loop.call_soon_threadsafe(handle)

    client.on_connect = on_connect
    client.on_subscribe = lambda c, u, mid, granted, properties=None: loop.call_soon_threadsafe(
        lambda: ready.done() or ready.set_result(port))
    client.on_message = on_message
    client.connect("127.0.0.1", port)
    client.loop_start()
    return client


async def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--transport", choices=["tcp", "ws", "mqtt"], default="tcp")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--json", action="store_true", help="JSON bodies (the client's Json processor)")
    parser.add_argument("--bad-length-after-select", type=float, metavar="SECONDS")
    parser.add_argument("--room-size", type=int, default=0, help="clients a quick-match room waits for")
    parser.add_argument("--first-room", type=int, default=4_000_000_000, help="id of the first room formed")
    parser.add_argument("--veteran", action="store_true", help="new roles skip the tutorial")
    args = parser.parse_args()
    global JSON
    JSON = args.json
    world = World()
    world.loop = asyncio.get_running_loop()
    world.bad_length_after_select = args.bad_length_after_select
    world.room_size = args.room_size
    world.next_room = args.first_room
    world.veteran = args.veteran
    if args.transport == "tcp":
        server, port = await serve_tcp(world, args.port)
    elif args.transport == "ws":
        server, port = await serve_ws(world, args.port)
    else:
        ready = world.loop.create_future()
        server = serve_mqtt(world, world.loop, args.port, ready)
        port = await asyncio.wait_for(ready, 10)
    print("READY %d" % port, flush=True)
    await asyncio.Event().wait()  # until a signal ends the process


if __name__ == "__main__":
    try:
        asyncio.run(main())
    except KeyboardInterrupt:
        pass
